// Assembling the largest realistic room's listing (big_room.h, about
// 7.5 MB of text) back into the room, against listing the same room, as
// scriptlist does, with the same vocabulary and definitions. The listing
// as scriptlist prints it assembles on the quick path (the room it makes
// lists as the very text); the same listing with CR LF line ends and
// spaces for tabs is held against the room's listing statement by
// statement.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assemble.h"
#include "bench/big_room.h"
#include "lister/definitions/definitions.h"
#include "lister/listing_out.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

namespace {

// The big room with the tables it is listed with, and its listing.
struct BigListing {
    BigRoom big = bigRoom();
    NameTables names;
    WordTable words;
    std::string listing;
};

const BigListing& bigListing()
{
    static const BigListing listing = [] {
        BigListing made;
        clearNameTables(made.names);
        std::string errors;
        DefinitionsContext definitions{made.names, errors, [&](const std::string&) {
                                           LoadedFile file;
                                           file.bytes.assign(made.big.gamedefs.begin(), made.big.gamedefs.end());
                                           return file;
                                       }};
        loadDefinitions("GAMEDEFS", definitions);
        std::string problems;
        made.words = loadWords(made.big.words, problems);
        ListingOut out;
        listRoom(loadRoom(made.big.room).areas, made.words, made.names, out);
        made.listing = out.text;
        return made;
    }();
    return listing;
}

// The listing as a Windows editor that turns tabs into four spaces saves it.
std::string editedListing(std::string_view listing)
{
    std::string edited;
    bool lineStart = true;
    for (char c : listing) {
        if (c == '\n') {
            edited += "\r\n";
            lineStart = true;
        } else if (c == '\t' && lineStart) {
            edited += "    ";
        } else {
            edited += c;
            lineStart = false;
        }
    }
    return edited;
}

void assemble(benchmark::State& state, std::string_view text)
{
    const BigListing& big = bigListing();
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const ListingTables tables = listingTables(big.names, big.words);
    size_t roomSize = 0;
    for (auto _ : state) {
        AssembledRoom assembled = assembleListing(bytes, tables);
        roomSize = assembled.room.size();
        benchmark::DoNotOptimize(assembled.room.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["room_bytes"] = static_cast<double>(roomSize);
}

void assembleAsListed(benchmark::State& state)
{
    assemble(state, bigListing().listing);
}

void assembleEdited(benchmark::State& state)
{
    static const std::string edited = editedListing(bigListing().listing);
    assemble(state, edited);
}

// What scriptlist does with the same room: list it through a flush.
void listTheRoom(benchmark::State& state)
{
    const BigListing& big = bigListing();
    for (auto _ : state) {
        LoadedRoom loaded = loadRoom(big.big.room);
        ListingOut out;
        out.flush = [](std::string_view text) {
            benchmark::DoNotOptimize(text.data());
            return true;
        };
        listRoom(loaded.areas, big.words, big.names, out);
        finishListing(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big.listing.size()));
}

BENCHMARK(listTheRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(assembleAsListed)->Unit(benchmark::kMillisecond);
BENCHMARK(assembleEdited)->Unit(benchmark::kMillisecond);

}  // namespace
