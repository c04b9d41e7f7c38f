// Runs of the built scriptasm in a temporary directory, as a user runs it
// where Diskpeeler wrote its files: what it reads, what it writes, what it
// says and how it ends.

#include <gtest/gtest.h>

#include <filesystem>

#include "sample/image_builder.h"
#include "sample/sample_game.h"
#include "tests/assembler/assembler_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string noGamedefs = "GAMEDEFS: No such file or directory\n";

RunResult scriptasm(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options = {})
{
    return runProgram(SCRIPTASM_PATH, args, dir.path(), options);
}

Bytes wordsFile()
{
    std::vector<uint8_t> words = dictionaryBytes(sampleGame().words);
    words.resize(words.size() - 2);  // WORDS.BIN holds no 7B 00 terminator
    return words;
}

// A directory as Diskpeeler leaves it, with the sample's definitions and
// the courtyard's listing in RM.0.txt.
void prepare(const TempDir& dir, bool definitions = true)
{
    dir.write("WORDS.BIN", wordsFile());
    if (definitions) {
        fs::copy_file(fs::path(SAMPLE_DIR) / "GAMEDEFS", dir / "GAMEDEFS");
        fs::copy_file(fs::path(SAMPLE_DIR) / "actions.def", dir / "actions.def");
    }
    dir.write("RM.0.txt", listing(roomBytes(sampleGame().rooms[0].room), sampleTables()));
}

TEST(Scriptasm, WritesTheRoomTheListingLists)
{
    TempDir dir;
    prepare(dir);
    RunResult run = scriptasm(dir, {"RM.0.txt", "RM.0", "ignored"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(dir.read("RM.0"), roomBytes(sampleGame().rooms[0].room));
}

TEST(Scriptasm, ReadsTheListingFromAPipe)
{
    TempDir dir;
    prepare(dir);
    RunOptions options;
    options.inputPipe = dir.read("RM.0.txt");
    RunResult run = scriptasm(dir, {"/dev/stdin", "RM.0"}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.read("RM.0"), roomBytes(sampleGame().rooms[0].room));
}

// Over the room the listing was made from, a copy of a shared sequence
// changed alone is warned of; the room is written all the same.
TEST(Scriptasm, WarnsAndWritesTheRoomAllTheSame)
{
    TempDir dir;
    prepare(dir);
    const std::string lampCall = "if (said(take,lamp) && lamp_lit==0) {\n\tget(lamp);\n\taddscore(5);\n}\n";
    std::string text = listing(roomBytes(sampleGame().rooms[0].room), sampleTables());
    text.replace(text.find(lampCall), lampCall.size(),
                 lampCall + "if (said(take,key)) {\n\tget(lamp);\n\taddscore(5);\n}\n");
    dir.write("RM.0.txt", text);
    ASSERT_EQ(scriptasm(dir, {"RM.0.txt", "RM.0"}).err, "") << "two calls of one sequence";
    const Bytes shared = dir.read("RM.0");

    text.replace(text.rfind("addscore(5)"), 11, "addscore(6)");
    text.replace(text.find("The gate is locked."), 19, "The gate\nis locked.");
    dir.write("RM.0.txt", text);
    RunResult run = scriptasm(dir, {"RM.0.txt", "RM.0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "RM.0.txt:38:18: warning: a line feed inside the message (Enter pressed there): the game's "
                       "line break is written \\n\n"
                       "RM.0.txt:34:1: warning: lines 30 and 34 print the same sequence; only line 34 changes: the "
                       "other keeps the old text\n");
    EXPECT_NE(dir.read("RM.0"), shared);
    EXPECT_EQ(listing(dir.read("RM.0"), sampleTables()), text);

    // Written to a new name, there is no room to hold the copies against.
    RunResult fresh = scriptasm(dir, {"RM.0.txt", "RM.new"});
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.err.find("print the same sequence"), std::string::npos) << fresh.err;
}

TEST(Scriptasm, ReportsEveryErrorAndWritesNoRoom)
{
    TempDir dir;
    prepare(dir);
    std::string text = listing(roomBytes(sampleGame().rooms[0].room), sampleTables());
    text.replace(text.find("set(visits,1)"), 13, "set(visitz,1)");
    text.replace(text.find("quit();"), 7, "quit(1);");
    dir.write("RM.0.txt", text);
    const std::string before = "the room before";
    dir.write("RM.0", before);
    RunResult run = scriptasm(dir, {"RM.0.txt", "RM.0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "RM.0.txt:10:7: unknown variable \"visitz\"; the closest known: visits\n"
                       "RM.0.txt:53:7: expected \");\" after the arguments of quit; found \"1);\"\n");
    EXPECT_EQ(dir.read("RM.0"), Bytes(before.begin(), before.end()));
    RunResult fresh = scriptasm(dir, {"RM.0.txt", "RM.new"});
    EXPECT_EQ(fresh.status, 1);
    EXPECT_FALSE(dir.exists("RM.new"));
}

TEST(Scriptasm, ReadsGamedefsAsScriptlistDoes)
{
    TempDir dir;
    prepare(dir, false);
    // Without GAMEDEFS the courtyard's listing names what nothing names.
    RunResult run = scriptasm(dir, {"RM.0.txt", "RM.0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with(noGamedefs + "RM.0.txt:4:3: unknown action \"reset\"\n")) << run.err;
    dir.write("RM.1.txt", std::string("; ----- Idle script\n{\n\tundefinedop5();\n}\nreturn();\n\n"
                                      "; ----- Input script\nreturn();\n"));
    RunResult bare = scriptasm(dir, {"RM.1.txt", "RM.1"});
    EXPECT_EQ(bare.status, 0);
    EXPECT_EQ(bare.err, noGamedefs);
    EXPECT_EQ(dir.read("RM.1"), (Bytes{2, 0, 5, 0, 1, 0, 0, 0, 5, 0xff, 0xfb, 0xfe, 0, 0, 0xff, 0xff}));
}

TEST(Scriptasm, FailsInTheOrderOfItsSteps)
{
    struct Case {
        const char* name;
        bool words;
        std::vector<std::string> args;
        std::string err;
    };
    const std::string usage = "usage: scriptasm listingfile roomfile\n";
    const Case cases[] = {
        {"no_argument", true, {}, usage},
        {"one_argument", true, {"RM.0.txt"}, usage},
        // WORDS.BIN is needed before the listing is even opened.
        {"no_words", false, {"missing.txt", "RM.0"}, "WORDS.BIN: No such file or directory\n"},
        {"no_listing", true, {"missing.txt", "RM.0"}, "missing.txt: No such file or directory\n"},
        {"listing_is_a_directory", true, {".", "RM.0"}, ".: Is a directory\n"},
        {"room_is_the_listing", true, {"RM.0.txt", "./RM.0.txt"},
         "./RM.0.txt: the same file as the listing RM.0.txt; not overwritten\n"},
        {"room_cannot_be_written", true, {"RM.0.txt", "/dev/full"}, "/dev/full: No space left on device\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepare(dir);
        if (!c.words) {
            fs::remove(dir / "WORDS.BIN");
        }
        std::vector<std::string> files = dir.files();
        RunResult run = scriptasm(dir, c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(dir.files(), files);
    }
}

// A room that cannot be written whole is not written at all: the one
// there before stays as it was.
TEST(Scriptasm, WritesTheRoomWholeOrNotAtAll)
{
    TempDir dir;
    prepare(dir);
    const std::string before = "the room before";
    dir.write("RM.0", before);
    RunOptions options;
    options.fileSizeLimit = 100;  // the courtyard is larger
    RunResult run = scriptasm(dir, {"RM.0.txt", "RM.0"}, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "RM.0: File too large\n");
    EXPECT_EQ(dir.read("RM.0"), Bytes(before.begin(), before.end()));
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"GAMEDEFS", "RM.0", "RM.0.txt", "WORDS.BIN", "actions.def"}));
}

}  // namespace
