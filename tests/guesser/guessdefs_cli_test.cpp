// Runs of the built guessdefs: the road on a disk without GAMEDEFS, an
// existing GAMEDEFS kept, rooms from a pipe, and what fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample/sample_disk.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::vector<std::string> sampleRooms = {"RM.0", "RM.1", "RM.2"};

std::string textOf(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The sample disk extracted by Diskpeeler into `dir`, with no GAMEDEFS.
void extractSampleDisk(const TempDir& dir)
{
    dir.write("sample.img", sampleDiskImage(sampleGame()));
    ASSERT_EQ(runProgram(DISKPEELER_PATH, {"sample.img"}, dir.path()).status, 0);
}

RunResult guessdefs(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options = {})
{
    return runProgram(GUESSDEFS_PATH, args, dir.path(), options);
}

// The sample's signatures (sample/actions.def, and code 12 without
// arguments) under the placeholder names the guess gives, every one-byte
// argument a NUM: what a right guess lists like.
const std::string sampleSignatures =
    "#action action0(MSGOFS) 0\n#action action1(NUM, NUM) 1\n#action action2(NUM) 2\n"
    "#action action3(NUM) 3\n#action action4(NUM) 4\n#action action5(NUM) 5\n"
    "#action action6(NUM, NUM) 6\n#action action7(NUM, NUM) 7\n#action action8() 8\n"
    "#action action9(NUM, NUM, MSGOFS) 9\n#action action10(NUM) 10\n#action action12() 12\n"
    "#action action67(NUM) 67\n";

TEST(Guessdefs, TheRoadOnADiskWithoutGamedefs)
{
    TempDir dir;
    extractSampleDisk(dir);
    RunResult guess = guessdefs(dir, sampleRooms);
    ASSERT_EQ(guess.status, 0) << guess.err;
    EXPECT_EQ(guess.err, "");
    EXPECT_EQ(guess.out.rfind("[ Action signatures guessed by guessdefs from 3 rooms: RM.0, RM.1, RM.2\n", 0), 0U);
    dir.write("GAMEDEFS", guess.out);

    TempDir expected;
    expected.write("WORDS.BIN", dir.read("WORDS.BIN"));
    expected.write("GAMEDEFS", sampleSignatures);
    for (const std::string& room : sampleRooms) {
        SCOPED_TRACE(room);
        expected.write(room, dir.read(room));
        RunResult listed = runProgram(SCRIPTLIST_PATH, {room}, dir.path());
        EXPECT_EQ(listed.status, 0);
        EXPECT_EQ(listed.err, "");
        EXPECT_EQ(listed.out, runProgram(SCRIPTLIST_PATH, {room}, expected.path()).out);
        EXPECT_EQ(listed.out.find("undefinedop"), std::string::npos);
    }
}

TEST(Guessdefs, AnExistingGamedefsIsKeptAndPrintedAfterTheGuess)
{
    TempDir dir;
    extractSampleDisk(dir);
    const std::string gamedefs = "#var score 1\n#define QUIT 8\n#action quit QUIT\n#include more.def\n";
    dir.write("GAMEDEFS", gamedefs);
    dir.write("more.def", std::string("#action print(MSGOFS) 0\n"));
    RunResult guess = guessdefs(dir, sampleRooms);
    ASSERT_EQ(guess.status, 0) << guess.err;
    EXPECT_EQ(guess.err, "");
    ASSERT_GE(guess.out.size(), gamedefs.size());
    EXPECT_EQ(guess.out.substr(guess.out.size() - gamedefs.size()), gamedefs);
    EXPECT_EQ(guess.out.find("#action action8"), std::string::npos);
    EXPECT_EQ(guess.out.find("#action action0("), std::string::npos);
    EXPECT_NE(guess.out.find("#action action1(NUM, NUM) 1 "), std::string::npos);

    // Moved over GAMEDEFS, it lists as GAMEDEFS did, with the rest guessed.
    dir.write("GAMEDEFS", guess.out);
    RunResult listed = runProgram(SCRIPTLIST_PATH, {"RM.0"}, dir.path());
    EXPECT_EQ(listed.err, "");
    EXPECT_NE(listed.out.find("\tquit();\n"), std::string::npos);
    EXPECT_NE(listed.out.find("print(\"The courtyard again.\");\n"), std::string::npos);
    EXPECT_NE(listed.out.find("action1(12,1);\n"), std::string::npos);
}

TEST(Guessdefs, RoomsMayComeFromAPipe)
{
    TempDir dir;
    extractSampleDisk(dir);
    RunOptions piped;
    piped.inputPipe = dir.read("RM.1");
    RunResult fromPipe = guessdefs(dir, {"RM.0", "/dev/stdin", "RM.2"}, piped);
    RunResult fromFiles = guessdefs(dir, sampleRooms);
    EXPECT_EQ(fromPipe.status, 0);
    EXPECT_EQ(fromPipe.err, "");
    // The same guess; the rooms are listed in the natural order of their
    // names, as the guess takes them.
    std::string expected = fromFiles.out;
    const std::string rooms = "RM.0, RM.1, RM.2";
    ASSERT_NE(expected.find(rooms), std::string::npos) << expected;
    expected.replace(expected.find(rooms), rooms.size(), "/dev/stdin, RM.0, RM.2");
    EXPECT_EQ(fromPipe.out, expected);
}

TEST(Guessdefs, FailsInTheOrderOfItsSteps)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool gamedefsIsAFolder;
        int status;
        std::string err;
        bool guessPrinted;
    };
    const Case cases[] = {
        {"no argument", {}, false, 1, "usage: guessdefs roomfile...\n", false},
        {"a missing room among others", {"RM.9", "RM.1"}, false, 0, "RM.9: No such file or directory\n", true},
        {"no room can be read",
         {"RM.9", "."},
         false,
         1,
         "RM.9: No such file or directory\n.: Is a directory\n"
         "guessdefs: no room could be read, so there is nothing to guess from\n",
         false},
        // A guess without it would lose its names when moved over it.
        {"GAMEDEFS cannot be read", {"RM.1"}, true, 1, "GAMEDEFS: Is a directory\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        extractSampleDisk(dir);
        if (c.gamedefsIsAFolder) {
            std::filesystem::create_directory(dir / "GAMEDEFS");
        }
        RunResult run = guessdefs(dir, c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(!run.out.empty(), c.guessPrinted);
    }
}

TEST(Guessdefs, AGuessThatCannotBeWrittenFailsTheRun)
{
    TempDir dir;
    extractSampleDisk(dir);
    RunResult run = runProgram("/bin/sh", {"-c", "exec \"$0\" RM.0 RM.1 >/dev/full", GUESSDEFS_PATH}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "standard output: No space left on device\n");
}

// disk2html on the same disk: the site lists the rooms as scriptlist does
// with the guess as GAMEDEFS.
TEST(Guessdefs, Disk2htmlGuessesAsGuessdefsDoes)
{
    TempDir dir;
    extractSampleDisk(dir);
    RunResult site = runProgram(DISK2HTML_PATH, {"sample.img", "site"}, dir.path());
    EXPECT_EQ(site.status, 0);
    EXPECT_EQ(site.err, "GAMEDEFS: No such file or directory\n");
    RunResult guess = guessdefs(dir, sampleRooms);
    EXPECT_EQ(textOf(dir.read("site/GAMEDEFS.guessed")), guess.out);
}

}  // namespace
