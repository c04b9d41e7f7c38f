// --help, -h and --version of the real programs, run in a temporary
// directory, and what stays an ordinary argument.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs each program with chosen arguments in a fresh temporary directory and compares exit status,
// output, error text and files with what is expected. One table of programs drives InfoWords,
// where an information word comes first and must be answered. A second set of cases drives
// PlainArgument, where such words, written as a path or given later, must be taken as file names,
// as must an unknown option.
struct Program {
    const char* name;
    const char* path;
    // Expected exit status of a run without arguments; table entries that leave it out get 1.
    int usageStatus = 1;  // diskdiff's is 2, as diff's
};

const Program programs[] = {
    {"Diskpeeler", DISKPEELER_PATH},
    {"scriptlist", SCRIPTLIST_PATH},
    {"sndtovgm", SNDTOVGM_PATH},
    {"Diskpacker", DISKPACKER_PATH},
    {"guessdefs", GUESSDEFS_PATH},
    {"scriptasm", SCRIPTASM_PATH},
    {"disktext", DISKTEXT_PATH},
    {"vgmtosnd", VGMTOSND_PATH},
    {"diskdiff", DISKDIFF_PATH, 2},
};

// Keeps the line feed. With none in the text, find gives npos, npos + 1 wraps to 0, and the result
// is empty.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n') + 1);
}

class InfoWords : public testing::TestWithParam<Program> {};

TEST_P(InfoWords, HelpGoesToStandardOutputAndBeginsWithTheUsageLine)
{
    TempDir dir;
    // A run without arguments supplies the expected usage line. Its error text is compared whole
    // with the first line of the help, so it must be one line with its line feed.
    RunResult usageError = runProgram(GetParam().path, {}, dir.path());
    ASSERT_EQ(usageError.status, GetParam().usageStatus);
    RunResult help = runProgram(GetParam().path, {"--help"}, dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(firstLine(help.out), usageError.err);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
    RunResult shortHelp = runProgram(GetParam().path, {"-h", "ignored"}, dir.path());
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    // The three runs share this directory, so this covers them all, including the one given an
    // extra argument.
    EXPECT_TRUE(dir.files().empty());
}

TEST_P(InfoWords, VersionIsNameAndVersionThenTheLicence)
{
    TempDir dir;
    RunResult run = runProgram(GetParam().path, {"--version", "ignored"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // KIT_VERSION must be a string literal: the compiler joins it to its neighbours, and only the
    // name is added at run time.
    EXPECT_EQ(run.out, std::string(GetParam().name) + " " KIT_VERSION "\nLicence: MIT\n");
}

// /dev/full takes no byte: the answer is lost, and the run says so.
TEST_P(InfoWords, FullStandardOutputFails)
{
    TempDir dir;
    // The shell takes the argument after the script as $0, so the path needs no quoting of its
    // own. With exec the program replaces the shell, so the status is the program's.
    RunResult run = runProgram("/bin/sh", {"-c", "exec \"$0\" --version >/dev/full", GetParam().path},
                               dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "standard output: No space left on device\n");
}

// The names become part of the test names, where GoogleTest wants only letters, digits and
// underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Programs, InfoWords, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Program>& test) {
                             return std::string(test.param.name);
                         });

// Anywhere but first, and written as a path, the words are plain arguments.
struct PlainCase {
    const char* name;
    const char* program;
    // Name and content of the files put in the directory before the run.
    std::vector<std::pair<std::string, std::string>> given;
    std::vector<std::string> args;
    std::string err;
    int status;
    const char* written;  // a file the run must create, or nullptr
};

// The length 4 keeps the three zero bytes; from the literal alone the string would stop after its
// first byte.
const std::string stopAtOnce("\x02\x00\x00\x00", 4);

class PlainArgument : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainArgument, IsAFileName)
{
    const PlainCase& c = GetParam();
    TempDir dir;
    for (const auto& [name, text] : c.given) {
        dir.write(name, text);
    }
    RunResult run = runProgram(c.program, c.args, dir.path());
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
    if (c.written != nullptr) {
        // Checks only that the file exists, not what it holds.
        EXPECT_TRUE(dir.exists(c.written));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlainArgument,
    testing::Values(
        PlainCase{"diskpeeler_missing_dot_slash_help", DISKPEELER_PATH, {}, {"./--help"},
                  "./--help: No such file or directory\n", 1, nullptr},
        PlainCase{"diskpeeler_image_named_help", DISKPEELER_PATH, {{"--help", "no dictionary"}},
                  {"./--help"}, "Cannot find dictionary data.\n", 1, nullptr},
        PlainCase{"diskpeeler_other_option_is_a_file", DISKPEELER_PATH, {}, {"-x"},
                  "-x: No such file or directory\n", 1, nullptr},
        PlainCase{"scriptlist_room_named_version", SCRIPTLIST_PATH,
                  {{"WORDS.BIN", ""}, {"GAMEDEFS", ""}, {"--version", ""}}, {"./--version"},
                  "./--version: the file is 0 bytes long, shorter than the 8-byte room header\n",
                  0, nullptr},
        PlainCase{"guessdefs_room_named_help", GUESSDEFS_PATH, {{"--help", ""}}, {"./--help"},
                  "./--help: the file is 0 bytes long, shorter than the 8-byte room header\n", 0, nullptr},
        PlainCase{"sndtovgm_sound_named_help", SNDTOVGM_PATH, {{"--help", stopAtOnce}},
                  {"./--help", "out.vgm"}, "", 0, "out.vgm"},
        PlainCase{"sndtovgm_vgm_named_help", SNDTOVGM_PATH, {{"SND.1", stopAtOnce}},
                  {"SND.1", "--help"}, "", 0, "--help"},
        PlainCase{"scriptasm_listing_named_help", SCRIPTASM_PATH,
                  {{"WORDS.BIN", ""}, {"GAMEDEFS", ""}, {"--help", "; ----- Idle script\nreturn();\n"}},
                  {"./--help", "RM.0"}, "./--help:3:1: expected the banner \"; ----- Input script\"; found the end "
                  "of the listing\n", 1, nullptr}),
    [](const testing::TestParamInfo<PlainCase>& test) { return std::string(test.param.name); });

}  // namespace
