#pragma once
// diskdiff's command line:
//   diskdiff [--brief] [--moves] [--bytes] [--color[=WHEN]] oldimage newimage
// Options may stand anywhere; "--" ends them, for a file whose name starts
// with a dash.

#include <optional>
#include <string>

inline constexpr const char* diskdiffUsage =
    "usage: diskdiff [--brief] [--moves] [--bytes] [--color[=auto|always|never]] oldimage newimage\n";

enum class ColorChoice { Auto, Always, Never };

struct DiffArguments {
    bool brief = false;
    bool moves = false;
    bool bytes = false;
    ColorChoice color = ColorChoice::Auto;
    std::string oldPath;
    std::string newPath;
};

struct ParsedDiffArguments {
    std::optional<DiffArguments> arguments;
    std::string error;  // lines for standard error when there are none
};

ParsedDiffArguments parseDiffArguments(int argc, const char* const* argv);

// Whether the report is coloured: "auto" colours a terminal's, unless the
// terminal names itself in TERM and is no dumb one, as git decides.
bool useColor(ColorChoice choice, bool outputIsTerminal, const char* term);
