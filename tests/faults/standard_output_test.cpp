// Standard output that fails: a full device, a closed descriptor, a file
// past the size limit, a reader that went away. The listing and the
// converter's warning are output; losing them fails the run.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/faults/fault_fixtures.h"

namespace {

enum class Tool { Scriptlist, Sndtovgm };

struct OutputCase {
    const char* name;
    Tool tool;
    RunOptions options;
    std::string err;
    int status;
    int signal;
    bool vgmWritten;  // for sndtovgm: whether out.vgm is there afterwards
};

RunOptions toDevice(const char* device)
{
    RunOptions options;
    options.outputFile = device;
    return options;
}

RunOptions withOutput(StandardOutput output, bool brokenPipeIgnored = false)
{
    RunOptions options;
    options.output = output;
    options.brokenPipeIgnored = brokenPipeIgnored;
    return options;
}

TEST(StandardOutput, AFailureIsReportedAndEndsTheRunWithStatus1)
{
    const std::string full = "standard output: No space left on device\n";
    const std::string closed = "standard output: Bad file descriptor\n";
    const OutputCase cases[] = {
        {"listing to a full device", Tool::Scriptlist, toDevice("/dev/full"), full, 1, 0, false},
        {"listing to a closed descriptor", Tool::Scriptlist, withOutput(StandardOutput::Closed), closed, 1, 0,
         false},
        // As cat under head: SIGPIPE ends the run, quietly.
        {"listing to a reader gone", Tool::Scriptlist, withOutput(StandardOutput::ReaderGone), "", -1, SIGPIPE,
         false},
        {"listing to a reader gone, SIGPIPE ignored", Tool::Scriptlist,
         withOutput(StandardOutput::ReaderGone, true), "", 1, 0, false},
        {"warning to a full device", Tool::Sndtovgm, toDevice("/dev/full"), full, 1, 0, false},
        {"warning to a closed descriptor", Tool::Sndtovgm, withOutput(StandardOutput::Closed), closed, 1, 0,
         false},
        {"warning to a reader gone", Tool::Sndtovgm, withOutput(StandardOutput::ReaderGone), "", -1, SIGPIPE,
         false},
        {"warning to a reader gone, SIGPIPE ignored", Tool::Sndtovgm, withOutput(StandardOutput::ReaderGone, true),
         "", 1, 0, false},
        // /dev/null takes everything: nothing is lost.
        {"listing to /dev/null", Tool::Scriptlist, toDevice("/dev/null"), "", 0, 0, false},
        {"warning to /dev/null", Tool::Sndtovgm, toDevice("/dev/null"), "", 0, 0, true},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RunResult run;
        if (c.tool == Tool::Scriptlist) {
            dir.write("GAMEDEFS", std::string());
            dir.write("WORDS.BIN", listerWords());
            dir.write("RM.0", listerRoom());
            run = scriptlist(dir, {"RM.0"}, c.options);
        } else {
            dir.write("SND.1", unterminatedSound());
            run = sndtovgm(dir, {"SND.1", "out.vgm"}, c.options);
            EXPECT_EQ(dir.exists("out.vgm"), c.vgmWritten);
        }
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.signal, c.signal);
    }
}

// A closed standard output loses nothing when there is nothing to print,
// and no file the run writes takes its place.
TEST(StandardOutput, ClosedButUnusedIsNoFailure)
{
    TempDir dir;
    dir.write("SND.1", stoppingSound());
    RunResult run = sndtovgm(dir, {"SND.1", "out.vgm"}, withOutput(StandardOutput::Closed));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.read("out.vgm").size(), 68u);
}

TEST(StandardOutput, ListingPastTheFileSizeLimitIsReported)
{
    TempDir dir;
    dir.write("GAMEDEFS", std::string());
    dir.write("WORDS.BIN", listerWords());
    dir.write("RM.0", listerRoom());
    RunOptions options;
    options.outputFile = dir / "RM.0.txt";
    options.fileSizeLimit = 20;
    RunResult run = scriptlist(dir, {"RM.0"}, options);
    EXPECT_EQ(run.err, "standard output: File too large\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
