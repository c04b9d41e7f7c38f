#pragma once
// The two questions every program of the kit answers before it reads its own
// arguments: --help (or -h) and --version. They count only as the first
// argument, so everything else keeps its meaning and a file of that name is
// still reached as ./--help.

#include <optional>
#include <string>
#include <string_view>

struct ProgramInfo {
    std::string_view name;  // as typed on the command line: "Diskpeeler"
    std::string_view help;  // what the program does, its files and exit statuses
};

// The answer to the first argument: the help text with the options appended,
// or "NAME VERSION" and the licence on two lines; nothing when the first
// argument asks neither.
std::optional<std::string> infoRequestAnswer(std::string_view firstArgument,
                                             const ProgramInfo& info);

// What main calls first. Prints the answer, if there is one, on standard
// output and returns the exit status: 0, or 1 with a perror-style line when
// standard output cannot take it. Nothing means the run goes on as usual.
std::optional<int> answerInfoRequest(int argc, const char* const* argv, const ProgramInfo& info);
