// The round trip on random rooms. The input's first byte picks one of a
// few vocabularies (a plain one with synonyms, one of awkward words, an
// empty one), made once, as the names are; the rest is the room file. The
// room is listed; a listing that describes damage must be refused; any
// other must assemble into a room that lists as the very listing and that
// assembles again into the same bytes. Two things a room may hold that no
// listing says exactly are let through: a line feed (in a message it
// splits the listing's line, and what follows it may read as a line of
// its own), and areas that the canonical layout makes larger than
// a 16-bit length counts (messages that overlap in the room are stored
// once each).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/assemble.h"
#include "common/byte_reader.h"
#include "fuzz/assembler/fuzz_tables.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "lister/words.h"

namespace {

std::string listed(std::span<const uint8_t> room, const WordTable& words, const NameTables& names)
{
    ListingOut out;
    listRoom(loadRoom(room).areas, words, names, out);
    return out.text;
}

std::span<const uint8_t> bytesOf(const std::string& text)
{
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool describesDamage(std::string_view listing)
{
    for (size_t start = 0; start < listing.size();) {
        size_t end = std::min(listing.find('\n', start), listing.size());
        std::string_view line = listing.substr(start, end - start);
        line.remove_prefix(std::min(line.size(), line.find_first_not_of('\t')));
        for (std::string_view damage : {"Error: ", "; Invalid action ", "; Warning: "}) {
            if (line.starts_with(damage)) {
                return true;
            }
        }
        start = end + 1;
    }
    return false;
}

WordTable wordsOf(std::initializer_list<std::pair<std::string_view, uint8_t>> entries)
{
    std::vector<uint8_t> file;
    for (const auto& [text, code] : entries) {
        file.insert(file.end(), text.begin(), text.end());
        file.insert(file.end(), {0, 1, 0, code});
    }
    std::string problems;
    return loadWords(file, problems);
}

// A plain vocabulary with synonyms; words that hold the listing's own
// punctuation, an empty word, a word above 250 and two codes sharing a
// text; and none at all.
const std::array<WordTable, 3>& vocabularies()
{
    static const std::array<WordTable, 3> words = {
        wordsOf({{"look", 7}, {"l", 7}, {"examine", 7}, {"door", 20}, {"gate", 20}, {"lamp", 21}}),
        wordsOf({{"a,b", 1}, {"a", 2}, {"b)", 3}, {"", 4}, {"two words", 5}, {"x && y", 6}, {"high", 252},
                 {"twin", 8}, {"twin", 9}, {"v5==1", 10}}),
        wordsOf({}),
    };
    return words;
}

bool onlyAreasTooLarge(const AssembledRoom& assembled)
{
    return std::all_of(assembled.errors.begin(), assembled.errors.end(), [](const AssemblyError& error) {
        return error.message.find("grow past") != std::string::npos ||
               error.message.find("grows past") != std::string::npos;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const NameTables names = fuzzNames();
    static const std::array<ListingTables, 3> allTables = {
        listingTables(names, vocabularies()[0]),
        listingTables(names, vocabularies()[1]),
        listingTables(names, vocabularies()[2]),
    };

    ByteReader in{std::span<const uint8_t>(data, size)};
    size_t choice = in.u8() % allTables.size();
    std::span<const uint8_t> room = in.take(in.remaining());
    const ListingTables& tables = allTables[choice];
    const WordTable& words = tables.words;
    const std::string listing = listed(room, words, names);
    AssembledRoom assembled = assembleListing(bytesOf(listing), tables);

    if (describesDamage(listing)) {
        if (assembled.errors.empty() || !assembled.room.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    bool lineFeed = std::find(room.begin(), room.end(), uint8_t{'\n'}) != room.end();
    if (assembled.errors.empty() != !assembled.room.empty()) {
        __builtin_trap();
    }
    if (assembled.room.empty()) {
        if (!lineFeed && !onlyAreasTooLarge(assembled)) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string relisted = listed(assembled.room, words, names);
    if (!lineFeed && relisted != listing) {
        __builtin_trap();
    }
    if (assembleListing(bytesOf(relisted), tables).room != assembled.room) {
        __builtin_trap();
    }
    return 0;
}
