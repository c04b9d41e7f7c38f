// Runs of the built scriptlist in a temporary directory: the order of the
// start-up steps, the files it reads and the exit statuses.

#include <gtest/gtest.h>

#include "tests/lister/lister_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string noGamedefs = "GAMEDEFS: No such file or directory\n";
const Bytes lookWords = {'l', 'o', 'o', 'k', 0, 1, 0, 7};

RunResult scriptlist(const TempDir& dir, const std::vector<std::string>& args)
{
    return runProgram(SCRIPTLIST_PATH, args, dir.path());
}

TEST(Scriptlist, ListsARoomWithoutDefinitions)
{
    TempDir dir;
    dir.write("WORDS.BIN", lookWords);
    // Idle: a posn test calling offset 0. Input: a block holding a said test
    // whose else branch, a said test calling offset 2, ends the block.
    // Actions: 255, then code 3 and 255.
    dir.write("RM.5", buildRoom({{0xff, 0xff, 3, 0xff},
                                 {1, 2, 3, 4, 0xfe, 0x00, 0x00, 0xff},
                                 {0xfc, 0xfe, 0x08, 0x00, 0x07, 0xfa, 0xfe, 0x00, 0x00,
                                  0xfe, 0x05, 0x00, 0x07, 0x07, 0xfe, 0x02, 0x00, 0xff},
                                 {}}));
    RunResult run = scriptlist(dir, {"RM.5", "ignored", "also ignored"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, noGamedefs);
    EXPECT_EQ(run.out, "; ----- Idle script\n"
                       "if (posn(001,002,003,004)) {\n"
                       "}\n"
                       "return();\n"
                       "\n"
                       "; ----- Input script\n"
                       "if () {\n"
                       "\tif (said(look,anyword)) {\n"
                       "\t}\n"
                       "} else {\n"
                       "\tif (said(look,look)) {\n"
                       "\t\tundefinedop3();\n"
                       "\t}\n"
                       "}\n"
                       "return();\n");
}

TEST(Scriptlist, FailsInTheOrderOfItsSteps)
{
    struct Case {
        const char* name;
        bool words;
        bool room;
        std::vector<std::string> args;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"no_argument", true, true, {}, "usage: scriptlist roomfile\n", 1},
        // WORDS.BIN is needed before the room is even opened.
        {"no_words", false, true, {"RM.1"}, noGamedefs + "WORDS.BIN: No such file or directory\n", 1},
        {"no_words_and_no_room", false, false, {"RM.1"},
         noGamedefs + "WORDS.BIN: No such file or directory\n", 1},
        {"no_room_named_as_typed", true, false, {"./rooms/../RM.1"},
         noGamedefs + "./rooms/../RM.1: No such file or directory\n", 1},
        {"room_is_a_directory", true, false, {"."}, noGamedefs + ".: Is a directory\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir / "rooms");
        if (c.words) {
            dir.write("WORDS.BIN", lookWords);
        }
        if (c.room) {
            dir.write("RM.1", buildRoom({{0xff}, {0xff}, {0xff}, {}}));
        }
        RunResult run = scriptlist(dir, c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST(Scriptlist, DamagedInputsAreReportedAndListed)
{
    TempDir dir;
    dir.write("GAMEDEFS", std::string("[ nothing defined yet\n"));
    Bytes words = lookWords;
    words.insert(words.end(), {'d', 'o', 0, 1});  // cut short
    dir.write("WORDS.BIN", words);
    // A comment-only GAMEDEFS gives no message. The header announces a 4-byte Input script; only its 255 is there.
    dir.write("RM.2", Bytes{1, 0, 1, 0, 4, 0, 0, 0, 0xff, 0xff, 0xff});
    RunResult run = scriptlist(dir, {"RM.2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "WORDS.BIN: the last entry, at byte 8, is cut short and is left out\n"
                       "RM.2: the header puts the end of the Input script at byte 14 but the "
                       "file is only 11 bytes long; the areas are cut there\n");
    EXPECT_EQ(run.out, "; ----- Idle script\nreturn();\n\n; ----- Input script\nreturn();\n");
}

TEST(Scriptlist, FaultsInTheScriptsStillEndWithStatus0)
{
    TempDir dir;
    dir.write("WORDS.BIN", Bytes{});
    // The Idle script lacks its 255 and runs into the Input script's 251,
    // there an action call whose offset is cut off; in the Input script the
    // same 251 is a block whose length is cut off.
    dir.write("RM.3", buildRoom({{0x50}, {0xfd}, {0xfb, 0xfe, 0x00}, {}}));
    RunResult run = scriptlist(dir, {"RM.3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "; ----- Idle script\n"
                       "Error: command FD encountered in Idle script!\n"
                       "Error: Idle script ran past the end of the room data!\n"
                       "\n"
                       "; ----- Input script\n"
                       "Error: Input script ran past the end of the room data!\n");
}

TEST(Scriptlist, ListingThatCannotBeWrittenFailsTheRun)
{
    // A full disk is found when the one short buffer is flushed at the end,
    // or by the first of many flushes of a long listing.
    TempDir dir;
    dir.write("WORDS.BIN", Bytes{});
    dir.write("RM.1", buildRoom({{0xff}, {0xff}, {0xff}, {}}));
    dir.write("RM.2", longListingRoom());
    for (const char* room : {"RM.1", "RM.2"}) {
        SCOPED_TRACE(room);
        std::string command = std::string("exec \"$0\" ") + room + " >/dev/full";
        RunResult run = runProgram("/bin/sh", {"-c", command, SCRIPTLIST_PATH}, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, noGamedefs + "standard output: No space left on device\n");
    }
}

TEST(Scriptlist, ReaderThatWentAwayIsNotReported)
{
    // With SIGPIPE ignored, the write into the closed pipe fails with
    // EPIPE: no message, but the status says the listing is not whole. The
    // listing is far larger than the pipe's buffer, so the reader is gone
    // before it is written.
    TempDir dir;
    dir.write("WORDS.BIN", Bytes{});
    dir.write("GAMEDEFS", std::string());
    dir.write("RM.2", longListingRoom());
    RunResult run = runProgram(
        "/bin/sh", {"-c", "trap '' PIPE; { \"$0\" RM.2; echo $? >status; } | head -c 1 >/dev/null",
                    SCRIPTLIST_PATH},
        dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("status"), (Bytes{'1', '\n'}));
}

}  // namespace
