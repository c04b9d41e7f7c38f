// A disk without GAMEDEFS: the site guesses the action signatures as
// guessdefs does, lists the rooms with them and says so on its index.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "lister/words.h"
#include "sample/image_builder.h"
#include "sample/sample_disk.h"
#include "site/site.h"
#include "tests/site/page_text.h"

namespace {

using Pages = std::map<std::string, std::string>;

// Builds the sample game's site with empty name tables and keeps each written file in a map under
// its path, so the tests can read pages without touching a folder.
Pages siteOf(bool guessSignatures)
{
    Pages files;
    SiteSink memory{[&](const std::string& path, std::string_view bytes) {
        files[path] = std::string(bytes);
        return 0;
    }};
    NameTables none;
    clearNameTables(none);
    std::vector<uint8_t> image = sampleDiskImage(sampleGame());
    buildSite({"sample.img", image, none, "", std::nullopt, {}, guessSignatures, true, "", std::nullopt}, memory);
    return files;
}

// The expected files are worked out here by calling the guesser and the lister directly, then
// compared with what the site wrote. A site that guessed or listed in its own way would differ.
TEST(GuessedSite, ListsTheRoomsWithTheSignaturesGuessdefsGuesses)
{
    const Pages files = siteOf(true);

    // The rooms as Diskpeeler writes them, guessed as guessdefs guesses.
    const SampleGame game = sampleGame();
    std::vector<std::vector<uint8_t>> rooms;
    for (const SampleRoom& room : game.rooms) {
        rooms.push_back(roomBytes(room.room));
    }
    std::vector<RoomFile> roomFiles;
    for (size_t room = 0; room < rooms.size(); ++room) {
        // Named by the room's own number, not by its index in the vector, as the site's pages are.
        roomFiles.push_back({"RM." + std::to_string(game.rooms[room].number), rooms[room]});
    }
    NameTables none;
    clearNameTables(none);
    // One guess is made from all the rooms together, so the whole list has to be filled first.
    const Guess guess = guessSignatures(roomFiles, none);
    ASSERT_EQ(files.count("GAMEDEFS.guessed"), 1U);
    EXPECT_EQ(files.at("GAMEDEFS.guessed"), guessedDefinitions(guess));

    const NameTables guessed = namesWithGuess(guess, none);
    // The dictionary is read from the site's own copy of WORDS.BIN, so this also shows that the
    // copy can be loaded. The map holds strings, hence the change to unsigned bytes.
    const std::string& wordsFile = files.at("files/WORDS.BIN");
    const std::vector<uint8_t> wordBytes(wordsFile.begin(), wordsFile.end());
    std::string problems;
    const WordTable words = loadWords(wordBytes, problems);
    for (size_t room = 0; room < rooms.size(); ++room) {
        // A fresh output for each room, because its text is compared with a single page.
        ListingOut out;
        listRoom(loadRoom(rooms[room]).areas, words, guessed, out);
        const std::string page = "rooms/RM." + std::to_string(game.rooms[room].number) + ".html";
        // Cutting out the listing and dropping its tags leaves the plain text, so links and line
        // anchors do not count as differences.
        EXPECT_EQ(decodeHtmlText(listingMarkup(files.at(page))), out.text) << page;
    }
    // Readable: the chapel's first message, printed by its action.
    EXPECT_NE(decodeHtmlText(listingMarkup(files.at("rooms/RM.1.html"))).find("action0(\"Candles flicker on the altar.\");"),
              std::string::npos);

    const std::vector<std::string> links = linkTargets(files.at("index.html"));
    EXPECT_NE(std::find(links.begin(), links.end(), "GAMEDEFS.guessed"), links.end());
    EXPECT_NE(decodeHtmlText(files.at("index.html")).find("There was no GAMEDEFS"), std::string::npos);
}

// The counterpart of the test above: the same disk, still without signatures, must give neither
// the guessed file nor the notice on the index once guessing is off.
TEST(GuessedSite, NothingIsGuessedWhenAskedForNone)
{
    const Pages files = siteOf(false);
    EXPECT_EQ(files.count("GAMEDEFS.guessed"), 0U);
    EXPECT_EQ(decodeHtmlText(files.at("index.html")).find("There was no GAMEDEFS"), std::string::npos);
}

}  // namespace
