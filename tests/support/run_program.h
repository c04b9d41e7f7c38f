#pragma once
// Runs a built program the way a user does, in a given working directory,
// and captures what it printed and how it ended. Options set up the faults
// a user's shell can cause: input from a pipe, standard output on a full
// device, closed or read by no one, a file-size limit, a signal mid-run.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status; -1 when the program did not exit normally
    int signal = 0;   // the signal that ended it, 0 when it exited
};

// How standard output is connected.
enum class StandardOutput {
    Captured,    // a file, read back into RunResult::out
    Closed,      // no descriptor 1 at all, as `>&-` leaves it
    ReaderGone,  // a pipe whose reading end is closed already
};

// A signal sent to the program once `when` first returns true; `when` is
// asked again and again while the program runs.
struct Interrupt {
    int signal = 0;
    std::function<bool()> when;
};

struct RunOptions {
    // Standard input: /dev/null unless one of these is given.
    std::optional<std::filesystem::path> inputFile;
    std::optional<std::vector<uint8_t>> inputPipe;  // these bytes, through a pipe
    StandardOutput output = StandardOutput::Captured;
    std::optional<std::filesystem::path> outputFile;  // such as /dev/full; replaces the capture
    bool brokenPipeIgnored = false;                   // SIGPIPE ignored, as some shells leave it
    std::optional<off_t> fileSizeLimit;               // bytes; SIGXFSZ ignored, so writes fail with EFBIG
    bool unprivileged = false;  // file modes hold even when the tests run as root
    std::optional<Interrupt> interrupt;
};

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir, const RunOptions& options = {});
