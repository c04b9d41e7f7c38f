// The guessed definitions read back by the lister's definitions reader:
// the tables they give are exactly the guess on top of what GAMEDEFS
// gave, whatever GAMEDEFS holds and whatever the rooms are called.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "tests/definitions/definitions_run.h"
#include "tests/guesser/generated_disk.h"

namespace {

constexpr size_t readerLine = lineBufferSize - 1;  // what the reader takes at a time, line feed included

// A disk whose guess has every kind of comment: alternatives, a room left
// out and a room that disagrees, and room names with control characters,
// brackets and more characters than a line holds.
struct AwkwardDisk {
    GeneratedDisk disk;
    std::vector<RoomFile> files;
};

AwkwardDisk awkwardDisk()
{
    AwkwardDisk awkward{generatedDisk(7, DiskShape{30, 30, 4, 12, 6}), {}};
    GeneratedDisk& disk = awkward.disk;
    disk.rooms[3][roomHeaderSize] = 0x50;  // an invalid code at offset 0 of its action area
    disk.roomNames[1] = "rooms/RM.1\n#var injected 200\r#action broken(NUM) 200\n[x";
    disk.roomNames[2] = std::string(300, 'r') + ")";
    awkward.files = roomFiles(disk);
    return awkward;
}

void expectSameTables(const NameTables& read, const NameTables& intended)
{
    for (size_t number = 0; number < numberedNames; ++number) {
        EXPECT_EQ(read.actions[number].name, intended.actions[number].name) << "action " << number;
        EXPECT_EQ(read.actions[number].args, intended.actions[number].args) << "action " << number;
        EXPECT_EQ(read.varNames[number], intended.varNames[number]) << "variable " << number;
        EXPECT_EQ(read.objectNames[number], intended.objectNames[number]) << "object " << number;
    }
    ASSERT_EQ(read.defines.size(), intended.defines.size());
    for (size_t define = 0; define < read.defines.size(); ++define) {
        EXPECT_EQ(read.defines[define].name, intended.defines[define].name);
        EXPECT_EQ(read.defines[define].value, intended.defines[define].value);
    }
}

struct ExistingCase {
    const char* what;
    std::map<std::string, std::string> files;  // GAMEDEFS and what it includes; none at all for no GAMEDEFS
};

class GuessedDefinitions : public testing::TestWithParam<ExistingCase> {};

TEST_P(GuessedDefinitions, ReadBackGiveTheGuessOnTopOfGamedefs)
{
    const AwkwardDisk awkward = awkwardDisk();
    DefinitionsRun existing;
    existing.files = GetParam().files;
    existing.read();
    const Guess guess = guessSignatures(awkward.files, existing.names);
    ASSERT_FALSE(guess.codes.empty());
    ASSERT_FALSE(guess.leftOut.empty());

    const auto gamedefs = existing.files.find("GAMEDEFS");
    const std::string old = gamedefs == existing.files.end() ? "" : gamedefs->second;
    const std::string text = definitionsWithGuess(guess, old);
    ASSERT_EQ(text.substr(text.size() - old.size()), old);

    DefinitionsRun readBack;
    readBack.files = existing.files;
    readBack.files["GAMEDEFS"] = text;
    readBack.read();
    expectSameTables(readBack.names, namesWithGuess(guess, existing.names));
    // The guessed lines add no message to what GAMEDEFS alone gives (its
    // absence aside, which the reader reports).
    EXPECT_EQ(readBack.errors, gamedefs == existing.files.end() ? "" : existing.errors);

    std::istringstream lines(guessedDefinitions(guess));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size() + 1, longestLine) << line;
        EXPECT_LE(line.size() + 2, readerLine) << line;  // even with CR LF
        EXPECT_TRUE(line.starts_with("[") || line.starts_with("#action ")) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gamedefs, GuessedDefinitions,
    testing::Values(
        ExistingCase{"no GAMEDEFS", {}},
        ExistingCase{"empty GAMEDEFS", {{"GAMEDEFS", ""}}},
        // A define named like a placeholder, one that renames a keyword,
        // an include, "%" forms, signatures for some codes, no last line
        // end.
        ExistingCase{"names defines and includes",
                     {{"GAMEDEFS", "[ names\n#define action5 9\n#define LAMP 2\n#object lamp LAMP\n"
                                   "%var score 1\n#action print(MSGOFS) 0\n#include more.def\n#var visits 12"},
                      {"more.def", "#define ACT #action\nACT set(VAR, NUM) 1\n#action quit 8\n"}}},
        ExistingCase{"CR LF line ends",
                     {{"GAMEDEFS", "#var score 1\r\n#action give(OBJECT, VAR) 7\r\n"}}},
        // The reader stops this file at the unknown keyword: what follows
        // gives nothing, before and after the guess.
        ExistingCase{"unknown keyword stops it",
                     {{"GAMEDEFS", "#var score 1\n#Object lamp 2\n#action print(MSGOFS) 0\n"}}},
        ExistingCase{"a long line read in pieces",
                     {{"GAMEDEFS", "[" + std::string(300, '-') + "\n#var score 1\n"}}}),
    nameOf<ExistingCase>);

}  // namespace
