// Runs the real vgmtosnd in a fresh directory and checks what it prints,
// how it exits and every file it leaves behind.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/importer/vgm_builder.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

// The four cases with a wrong number of files or with both loop options expect this text on
// standard error and status 1.
const std::string usage = "usage: vgmtosnd [--no-loop | --loop-from-start] vgmfile soundfile\n";

// A tune written at 60 Hz frames, looping from its second write.
std::vector<uint8_t> tune(bool loopFromStart)
{
    VgmBuilder vgm;
    if (loopFromStart) {
        vgm.loopHere();
    }
    vgm.psg({0x8E, 0x0F, 0x90}).frames60(10);
    if (!loopFromStart) {
        // The loop point falls after the first write and its 10-frame wait, so repeating from it
        // would skip the opening. Without an option this tune is refused; with --loop-from-start
        // it converts to the same sound as the other one.
        vgm.loopHere();
    }
    return vgm.psg({0x9F}).frames60(10).end().bytes();
}

// The first two bytes hold the length of the rest, low byte first: 10, 0 for the 10 bytes after
// them. The final byte is 0 in the sound that plays once and 255 in the one that repeats, the only
// difference between the two vectors.
const std::vector<uint8_t> tuneSound = {10, 0, 3, 0x8E, 0x0F, 0x90, 3, 1, 0x9F, 2, 0, 0};
const std::vector<uint8_t> tuneLoopingSound = {10, 0, 3, 0x8E, 0x0F, 0x90, 3, 1, 0x9F, 2, 0, 255};
// The first write is at time 0 and need not move, so the 1.9 ms belongs to the second, 10 frames
// or 166.7 ms in. This goes to standard error even though the run succeeds with status 0.
const std::string moved = "tune.vgm: 0 writes replaced by a later one to the same register in their tick; "
                          "writes moved by up to 1.9 ms to the start of their tick\n";
const std::vector<uint8_t> aNote = {'n', 'o', 't', 'e', '\n'};

struct RunCase {
    const char* name;
    Files given;
    std::vector<std::string> args;
    std::string err;
    int status;
    // Left empty for a refused run, which must leave the directory just as it was.
    Files written;  // files the run adds to the directory or replaces
};

class Vgmtosnd : public testing::TestWithParam<RunCase> {};

TEST_P(Vgmtosnd, PrintsExitsAndWrites)
{
    const RunCase& c = GetParam();
    TempDir dir;
    for (const auto& [name, bytes] : c.given) {
        dir.write(name, bytes);
    }
    RunResult run = runProgram(VGMTOSND_PATH, c.args, dir.path());
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);

    Files expected = c.given;
    for (const auto& [name, bytes] : c.written) {
        // A plain insert would keep the bytes of a file already given: in replaces_earlier_sound,
        // SND.1 would still be expected as 2, 0, 0, 0.
        expected.insert_or_assign(name, bytes);
    }
    // Whole directories are compared, so a leftover temporary file or a lost or changed input
    // fails the test too.
    EXPECT_EQ(dir.contents(), expected);
}

// An existing soundfile is replaced when it is a sound resource or empty; a text file, a VGM file
// or the input itself under another spelling is refused. The lambda makes each case's name part of
// the test's name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, Vgmtosnd,
    testing::Values(
        RunCase{"no_arguments", {}, {}, usage, 1, {}},
        RunCase{"one_file", {{"tune.vgm", tune(true)}}, {"tune.vgm"}, usage, 1, {}},
        RunCase{"three_files", {{"tune.vgm", tune(true)}}, {"tune.vgm", "SND.1", "SND.2"}, usage, 1, {}},
        RunCase{"both_loop_options", {{"tune.vgm", tune(true)}}, {"--no-loop", "tune.vgm", "SND.1", "--loop-from-start"},
                usage, 1, {}},
        RunCase{"converts", {{"tune.vgm", tune(true)}}, {"tune.vgm", "SND.1"}, moved, 0, {{"SND.1", tuneLoopingSound}}},
        RunCase{"replaces_earlier_sound", {{"tune.vgm", tune(true)}, {"SND.1", {2, 0, 0, 0}}}, {"tune.vgm", "SND.1"},
                moved, 0, {{"SND.1", tuneLoopingSound}}},
        RunCase{"writes_over_empty_file", {{"tune.vgm", tune(true)}, {"SND.1", {}}}, {"tune.vgm", "SND.1"}, moved, 0,
                {{"SND.1", tuneLoopingSound}}},
        RunCase{"option_after_the_files", {{"tune.vgm", tune(true)}}, {"tune.vgm", "SND.1", "--no-loop"}, moved, 0,
                {{"SND.1", tuneSound}}},
        RunCase{"loop_from_middle_refused", {{"tune.vgm", tune(false)}}, {"tune.vgm", "SND.1"},
                "tune.vgm: loops from a point after its start, and a sound can only repeat whole; "
                "choose --no-loop or --loop-from-start\n",
                1, {}},
        RunCase{"loop_from_middle_as_whole", {{"tune.vgm", tune(false)}}, {"--loop-from-start", "tune.vgm", "SND.1"},
                moved, 0, {{"SND.1", tuneLoopingSound}}},
        RunCase{"other_file_as_soundfile_refused", {{"tune.vgm", tune(true)}, {"notes.txt", aNote}},
                {"tune.vgm", "notes.txt"}, "notes.txt: exists and is not a sound resource; not overwritten\n", 1, {}},
        RunCase{"vgm_file_as_soundfile_refused", {{"tune.vgm", tune(true)}, {"old.vgm", tune(false)}},
                {"tune.vgm", "old.vgm"}, "old.vgm: exists and is not a sound resource; not overwritten\n", 1, {}},
        RunCase{"same_file_refused", {{"tune.vgm", tune(true)}}, {"tune.vgm", "./tune.vgm"},
                "./tune.vgm: the same file as the VGM file tune.vgm; not overwritten\n", 1, {}},
        RunCase{"swapped_arguments_refused", {{"SND.1", tuneSound}}, {"SND.1", "tune.vgm"},
                "SND.1: a sound resource, not a VGM file; are the arguments swapped?\n", 1, {}},
        RunCase{"not_a_vgm_file_refused", {{"notes.txt", aNote}}, {"notes.txt", "SND.1"},
                "notes.txt: not a VGM file: it does not begin with \"Vgm \"\n", 1, {}},
        RunCase{"missing_vgm_file", {}, {"tune.vgm", "SND.1"}, "tune.vgm: No such file or directory\n", 1, {}}),
    [](const testing::TestParamInfo<RunCase>& test) { return std::string(test.param.name); });

}  // namespace
