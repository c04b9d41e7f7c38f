// Runs of the built guessdefs: the road on a disk without GAMEDEFS, an
// existing GAMEDEFS kept, rooms from a pipe, GAMEDEFS updated in place and
// never emptied by its own output, and what fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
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
        {"no argument", {}, false, 1, "usage: guessdefs [--update] roomfile...\n", false},
        {"no room after --update", {"--update"}, false, 1, "usage: guessdefs [--update] roomfile...\n", false},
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

// What the user wrote in GAMEDEFS: names, a define, an include and one
// action, so that the rest is guessed.
const std::string namesOnly = "[ mine\n#var door_open 12\n#define SHOW 9\n#action show(NUM, NUM, MSGOFS) SHOW\n"
                              "#include more.def\n";

// Standard output onto GAMEDEFS itself is refused before anything is
// written, under any name that file has; --update writes GAMEDEFS whole
// or not at all, adds only the actions it does not give and keeps every
// byte of it.
TEST(Guessdefs, GamedefsIsNeverLost)
{
    struct Case {
        const char* what;
        std::string shell;     // run by /bin/sh in the folder, with $0 the program
        bool gamedefsThere;    // namesOnly, with more.def beside it
        int status;
        std::string out;       // the start of what the run printed on standard output
        std::string err;       // the start of standard error
        bool guessAdded;       // GAMEDEFS afterwards is the guess followed by namesOnly; else as it was
        std::optional<off_t> fileSizeLimit = std::nullopt;
    };
    const std::string refusal = "guessdefs: standard output is GAMEDEFS itself";
    const Case cases[] = {
        // The shell has emptied it already: nothing more is lost, nothing written.
        {"> GAMEDEFS", "exec \"$0\" RM.0 RM.1 RM.2 > GAMEDEFS", true, 1, "", refusal, false},
        {">> GAMEDEFS", "exec \"$0\" RM.0 RM.1 RM.2 >> GAMEDEFS", true, 1, "", refusal, false},
        {"a hard link to GAMEDEFS", "ln GAMEDEFS defs && exec \"$0\" RM.0 RM.1 RM.2 >> defs", true, 1, "", refusal,
         false},
        {"--update onto GAMEDEFS", "exec \"$0\" --update RM.0 RM.1 RM.2 >> GAMEDEFS", true, 1, "", refusal, false},
        {"--update", "exec \"$0\" --update RM.0 RM.1 RM.2", true, 0,
         "GAMEDEFS updated, ", "", true},
        {"--update without GAMEDEFS", "exec \"$0\" --update RM.0 RM.1 RM.2", false, 0,
         "GAMEDEFS written, ", "", true},
        {"--update on a GAMEDEFS that cannot be read", "mv GAMEDEFS x && mkdir GAMEDEFS && exec \"$0\" --update RM.1",
         true, 1, "", "GAMEDEFS: Is a directory\n", false},
        {"--update that cannot write GAMEDEFS whole", "exec \"$0\" --update RM.0 RM.1 RM.2", true, 1, "",
         "GAMEDEFS: File too large\n", false, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        extractSampleDisk(dir);
        dir.write("more.def", std::string("#action print(MSGOFS) 0\n"));
        if (c.gamedefsThere) {
            dir.write("GAMEDEFS", namesOnly);
        }
        // What a plain run prints, with GAMEDEFS as it was.
        const std::string guessed = guessdefs(dir, sampleRooms).out;
        std::vector<std::string> files = dir.files();
        RunOptions options;
        options.fileSizeLimit = c.fileSizeLimit;
        RunResult run = runProgram("/bin/sh", {"-c", c.shell, GUESSDEFS_PATH}, dir.path(), options);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(run.err.empty(), c.err.empty()) << run.err;
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        EXPECT_EQ(run.out.empty(), c.out.empty()) << run.out;
        // GAMEDEFS moved aside to make way for a folder of its name.
        const std::string gamedefs = std::filesystem::is_directory(dir / "GAMEDEFS") ? "x" : "GAMEDEFS";
        const std::string after = textOf(dir.read(gamedefs));
        if (c.guessAdded) {
            EXPECT_EQ(after, guessed);
            // The line counts the #action lines it added.
            size_t added = 0;
            for (size_t at = after.find("\n#action "); at != std::string::npos; at = after.find("\n#action ", at + 1)) {
                ++added;
            }
            EXPECT_EQ(run.out.substr(c.out.size()), std::to_string(added - (c.gamedefsThere ? 1 : 0)) +
                                                        run.out.substr(run.out.find(" actions guessed: ")));
        } else if (c.shell.find(" > ") != std::string::npos) {
            EXPECT_EQ(after, "");  // the shell's doing; guessdefs added nothing
        } else {
            EXPECT_EQ(after, c.gamedefsThere ? namesOnly : "");
        }
        // No temporary file left behind, nothing else written.
        std::erase(files, "GAMEDEFS");
        for (const char* made : {"GAMEDEFS", "defs", "x"}) {
            if (std::filesystem::is_regular_file(dir / made)) {
                files.push_back(made);
            }
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(dir.files(), files);
    }
}

// --update adds exactly the actions GAMEDEFS does not give, keeps it byte
// for byte after them, lists as GAMEDEFS and the guess together, and a
// second run finds nothing to add.
TEST(Guessdefs, UpdateAddsOnlyWhatGamedefsDoesNotGive)
{
    TempDir dir;
    extractSampleDisk(dir);
    dir.write("more.def", std::string("#action print(MSGOFS) 0\n"));
    dir.write("GAMEDEFS", namesOnly);
    ASSERT_EQ(guessdefs(dir, {"--update", "RM.0", "RM.1", "RM.2"}).status, 0);
    const std::string updated = textOf(dir.read("GAMEDEFS"));
    ASSERT_GE(updated.size(), namesOnly.size());
    EXPECT_EQ(updated.substr(updated.size() - namesOnly.size()), namesOnly);
    const std::string added = updated.substr(0, updated.size() - namesOnly.size());
    for (const char* given : {"#action action0(", "#action action9("}) {
        EXPECT_EQ(added.find(given), std::string::npos) << given;
    }
    for (const char* guessed :
         {"#action action1(NUM, NUM) 1 ", "#action action12() 12 ", "#action action67(NUM) 67 "}) {
        EXPECT_NE(added.find(guessed), std::string::npos) << guessed;
    }
    RunResult listed = runProgram(SCRIPTLIST_PATH, {"RM.0"}, dir.path());
    EXPECT_EQ(listed.err, "");
    EXPECT_NE(listed.out.find("print(\"The courtyard again.\");\n"), std::string::npos);
    EXPECT_NE(listed.out.find("action1(12,1);\n"), std::string::npos);

    RunResult again = guessdefs(dir, {"--update", "RM.0", "RM.1", "RM.2"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "GAMEDEFS gives every action the rooms call: left as it was\n");
    EXPECT_EQ(textOf(dir.read("GAMEDEFS")), updated);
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
