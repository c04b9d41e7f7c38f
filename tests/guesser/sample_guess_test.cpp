// The guess for the sample game's rooms, with no GAMEDEFS, against the
// signatures sample/actions.def gives them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/definitions/definitions.h"
#include "sample/sample_game.h"

namespace {

struct SampleRooms {
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<RoomFile> files;
};

SampleRooms sampleRooms()
{
    SampleRooms rooms;
    const SampleGame game = sampleGame();
    for (const SampleRoom& room : game.rooms) {
        rooms.bytes.push_back(roomBytes(room.room));
    }
    for (size_t room = 0; room < rooms.bytes.size(); ++room) {
        rooms.files.push_back({"RM." + std::to_string(game.rooms[room].number), rooms.bytes[room]});
    }
    return rooms;
}

// The sample's definitions, read as scriptlist reads them from the sample
// folder.
NameTables sampleDefinitions(const std::string& file)
{
    NameTables names;
    clearNameTables(names);
    std::string errors;
    DefinitionsContext context{names, errors, [](const std::string& path) {
                                   return loadFile((std::string(SAMPLE_DIR) + "/" + path).c_str());
                               }};
    loadDefinitions(file, context);
    EXPECT_EQ(errors, "");
    return names;
}

const CodeGuess* guessFor(const Guess& guess, uint8_t code)
{
    for (const CodeGuess& codeGuess : guess.codes) {
        if (codeGuess.code == code) {
            return &codeGuess;
        }
    }
    return nullptr;
}

TEST(SampleGuess, EveryActionTheRoomsCallHasItsLayoutFromActionsDef)
{
    const SampleRooms rooms = sampleRooms();
    NameTables none;
    clearNameTables(none);
    const Guess guess = guessSignatures(rooms.files, none);
    const NameTables actions = sampleDefinitions("actions.def");

    // The codes the sample's own signatures read in its rooms; code 12 has
    // none on purpose and takes no argument.
    std::set<uint8_t> called;
    Layouts known{};
    for (size_t code = 0; code < actionCodes; ++code) {
        known[code] = layoutOfSignature(actions.actions[code]);
    }
    for (const RoomFile& file : rooms.files) {
        for (RecordAt record : calledRecords(roomEvidence(file), known)) {
            called.insert(record.code);
        }
    }
    EXPECT_EQ(called, (std::set<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 67}));
    for (uint8_t code : called) {
        const CodeGuess* codeGuess = guessFor(guess, code);
        ASSERT_NE(codeGuess, nullptr) << "code " << int{code};
        EXPECT_EQ(layoutText(codeGuess->layout), layoutText(known[code])) << "code " << int{code};
    }
    // Nothing but what the rooms call: no argument byte taken for a code.
    EXPECT_EQ(guess.codes.size(), called.size());
}

TEST(SampleGuess, TheDamagedCellarIsNamedAndCountsOnlyWhereItAgrees)
{
    const SampleRooms rooms = sampleRooms();
    NameTables none;
    clearNameTables(none);
    const Guess guess = guessSignatures(rooms.files, none);
    ASSERT_EQ(guess.leftOut.size(), 1U);
    EXPECT_EQ(guess.roomNames[guess.leftOut[0].room], "RM.2");
    EXPECT_EQ(guess.leftOut[0].fault, ReadingFault::InvalidCode);
    const std::string text = guessedDefinitions(guess);
    EXPECT_NE(text.find("[ RM.2 is not read whole"), std::string::npos) << text;
    // The cellar's print reads whole only if print takes another byte.
    const CodeGuess* print = guessFor(guess, 0);
    ASSERT_NE(print, nullptr);
    ASSERT_EQ(print->disagreements.size(), 1U);
    EXPECT_EQ(guess.roomNames[print->disagreements[0].room], "RM.2");
}

TEST(SampleGuess, WithTheSampleGamedefsOnlyTheUnnamedCodeIsGuessed)
{
    const SampleRooms rooms = sampleRooms();
    const NameTables given = sampleDefinitions("GAMEDEFS");
    const Guess guess = guessSignatures(rooms.files, given);
    ASSERT_EQ(guess.codes.size(), 1U);
    EXPECT_EQ(guess.codes[0].code, 12);
    EXPECT_EQ(guess.codes[0].layout, noArguments);
    EXPECT_TRUE(guess.codes[0].certain);
}

}  // namespace
