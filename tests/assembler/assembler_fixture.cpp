/*
 * Gives the assembler's tests a round trip in memory: sampleTables loads names and vocabulary,
 * listing prints a room with them, and the assemble functions turn text back into a room. Use the
 * same tables in both directions, since what one set prints is read back by that set. areaBytes
 * cuts out one area for comparing bytes, and errorLines and warningLines flatten messages into a
 * single string, empty when there are none.
 */
#include "tests/assembler/assembler_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

#include "common/game_files.h"
#include "lister/definitions/definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "sample/sample_game.h"

namespace {

// Passed to loadDefinitions as its file reader, so the paths it is asked for are taken relative to
// SAMPLE_DIR. A file that does not open is reported through `error`, with no bytes.
LoadedFile sampleFile(const std::string& path)
{
    LoadedFile file;
    std::ifstream in(std::string(SAMPLE_DIR) + "/" + path, std::ios::binary);
    if (!in) {
        file.error = LoadError::Open;
        return file;
    }
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return file;
}

}  // namespace

RoomTables sampleTables()
{
    RoomTables tables;
    // Clearing comes before loading, as it would otherwise wipe the names just read.
    clearNameTables(tables.names);
    std::string errors;
    DefinitionsContext definitions{tables.names, errors, sampleFile};
    loadDefinitions("GAMEDEFS", definitions);
    std::vector<uint8_t> words = dictionaryBytes(sampleGame().words);
    words.resize(words.size() - 2);  // WORDS.BIN holds no 7B 00 terminator
    std::string problems;
    tables.words = loadWords(words, problems);
    return tables;
}

RoomTables tablesWithoutDefinitions(const RoomTables& tables)
{
    RoomTables bare;
    clearNameTables(bare.names);
    bare.words = tables.words;
    return bare;
}

std::string listing(const Bytes& room, const RoomTables& tables)
{
    ListingOut out;
    listRoom(loadRoom(room).areas, tables.words, tables.names, out);
    return out.text;
}

AssembledRoom assemble(std::string_view listing, const RoomTables& tables)
{
    return assemble(listing, listingTables(tables.names, tables.words));
}

AssembledRoom assemble(std::string_view listing, const ListingTables& tables)
{
    // Views the characters as bytes without copying them.
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(listing.data()), listing.size());
    return assembleListing(bytes, tables);
}

AssembledRoom assembleOver(std::string_view listing, const RoomTables& tables, const Bytes& previousRoom)
{
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(listing.data()), listing.size());
    return assembleListing(bytes, listingTables(tables.names, tables.words), previousRoom);
}

Bytes areaBytes(const Bytes& room, size_t index)
{
    // The header starts with a 16-bit little-endian length for each area, and the areas follow it
    // in order. An area starts after the lengths before it: with 10 00 05 00 at the front, area 2
    // begins 16 + 5 = 21 bytes past the header.
    size_t start = roomHeaderSize;
    for (size_t area = 0; area < index; ++area) {
        start += room[2 * area] | room[2 * area + 1] << 8;
    }
    size_t length = room[2 * index] | room[2 * index + 1] << 8;
    return Bytes(room.begin() + static_cast<std::ptrdiff_t>(start),
                 room.begin() + static_cast<std::ptrdiff_t>(start + length));
}

bool describesDamage(std::string_view listing)
{
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        std::string_view line = listing.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty line or one of tabs alone gives npos, which the minimum turns into the line's
        // size; the line becomes empty and matches nothing.
        line.remove_prefix(std::min(line.size(), line.find_first_not_of('\t')));
        for (std::string_view damage : {"Error: ", "; Invalid action ", "; Warning: "}) {
            if (line.starts_with(damage)) {
                return true;
            }
        }
        // A last line without a newline must end the loop here: npos + 1 wraps to 0 and would
        // start the scan again.
        start = end == std::string_view::npos ? listing.size() : end + 1;
    }
    return false;
}

namespace {

// Keeps the order of `found`, one newline after each message, so tests compare text and order
// together.
std::string placedLines(const std::vector<AssemblyError>& found)
{
    std::string lines;
    for (const AssemblyError& error : found) {
        lines += std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + error.message + "\n";
    }
    return lines;
}

}  // namespace

std::string errorLines(const AssembledRoom& assembled)
{
    return placedLines(assembled.errors);
}

std::string warningLines(const AssembledRoom& assembled)
{
    return placedLines(assembled.warnings);
}
