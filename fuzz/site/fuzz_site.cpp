// A room page from any room: the text of its listing's <pre>, with the
// markup taken out and the references decoded, must be the listing byte
// for byte, whatever the words, names and messages hold. The input is a
// 16-bit little-endian length, that many bytes of WORDS.BIN, and the room
// file in the rest, as for the lister's harness. The page is made twice:
// as it is, and with two actions marked as guessed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "common/byte_reader.h"
#include "site/cross_reference.h"
#include "site/reference_pages.h"
#include "site/room_page.h"
#include "site/rooms.h"
#include "site/search_index.h"
#include "site/words_page.h"
#include "tests/site/page_text.h"

namespace {

// Names that HTML must escape, or that are not plain ASCII.
NameTables awkwardNames()
{
    NameTables names;
    clearNameTables(names);
    names.actions[0] = {"say<", {ArgType::MsgOfs}};
    names.actions[1] = {"set&", {ArgType::Var, ArgType::Num}};
    names.actions[2] = {"give\"", {ArgType::Object, ArgType::MsgOfs, ArgType::Var, ArgType::Num}};
    names.actions[67] = {"l\xC3\xA9st", {ArgType::MsgOfs, ArgType::MsgOfs}};
    names.varNames[5] = "<b>";
    names.varNames[6] = "a\nb";
    names.objectNames[4] = "caf\xE9";
    return names;
}

// Guessed signatures for two of them, with comments that HTML must escape
// in the links' titles.
GuessedSignatures awkwardGuess()
{
    GuessedSignatures guessed;
    guessed.summary = "2 actions guessed: 0 certain, 1 likely, 1 unsure";
    guessed.actions[1] = GuessedAction{Sureness::Likely, "likely: \"quoted\" <b>&amp;</b>"};
    guessed.actions[2] = GuessedAction{Sureness::Unsure, "unsure: caf\xE9\n> more"};
    return guessed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const NameTables names = awkwardNames();
    static const GuessedSignatures guessed = awkwardGuess();

    ByteReader in{std::span<const uint8_t>(data, size)};
    size_t wordsLength = in.le16();
    std::span<const uint8_t> wordsFile = in.take(std::min(wordsLength, in.remaining()));
    std::span<const uint8_t> roomFile = in.take(in.remaining());

    std::string problems;
    WordTable words = loadWords(wordsFile, problems);
    RoomOnSite room = listRoomOnSite(0, roomFile, words, names);
    // With and without a guess, and with and without the page of the
    // differences in the header: the listing comes back whole either way.
    for (const GuessedSignatures* signatures : {static_cast<const GuessedSignatures*>(nullptr), &guessed}) {
        for (const bool comparison : {false, true}) {
            const std::string page = roomPage(room, false, signatures, comparison);
            if (decodeHtmlText(listingMarkup(page)) != room.listing) {
                std::abort();
            }
        }
    }
    CrossReference uses;
    addRoomUses(uses, room);
    wordsPages(words, uses, false);
    variablesPages(uses, names, false);
    objectsPages(uses, names, false);
    actionsPages(uses, names, &guessed, false);
    searchIndexScript({&room, 1}, words, uses, names);
    return 0;
}
