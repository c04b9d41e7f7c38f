// Listing two rooms: one whose Idle and Input scripts each fill a 64 KiB
// area with deeply nested blocks of tests, every test calling a long action
// sequence; and the largest realistic room (big_room.h), with its
// vocabulary and definitions. Each is listed into memory and through a
// flush, as scriptlist lists; the big room also with its named pieces
// recorded.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bench/big_room.h"
#include "common/byte_order.h"
#include "lister/definitions/definitions.h"
#include "lister/listing_out.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t areaLimit = 0xffff;
constexpr int nestingDepth = 48;
constexpr int testsPerBlock = 6;

void append(Bytes& to, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t byte : bytes) {
        to.push_back(byte);
    }
}

// An action sequence of 60 actions with every argument type; then 255.
Bytes actionArea()
{
    Bytes area;
    for (int i = 0; i < 20; ++i) {
        append(area, {0, 0, 0, 1, 5, 200, 2, 4, 7, 2});
    }
    area.push_back(0xff);
    return area;
}

// A condition block of `depth` levels: each level holds a run of tests
// (the last one with an else branch) and the next level.
void appendNest(Bytes& script, int depth, bool input)
{
    append(script, {0xfc, 0x05, 0x81, 0x0c, 0x03, 0xfe, 0x00, 0x00});
    size_t lengthAt = script.size() - 2;
    for (int test = 0; test < testsPerBlock; ++test) {
        if (input) {
            append(script, {0x07, 0x00, 0x05, 0x02, 0xfe, 0x00, 0x00});
        } else {
            append(script, {10, 20, 30, 40, 0x05, 0x02, 0xfe, 0x00, 0x00});
        }
    }
    append(script, {0xfe, 0x00, 0x00});  // an else branch of length 0
    if (depth > 1) {
        appendNest(script, depth - 1, input);
    }
    putLe16(script.data() + lengthAt, static_cast<uint16_t>(script.size() - lengthAt - 2));
}

Bytes script(bool input)
{
    Bytes bytes;
    Bytes nest;
    appendNest(nest, nestingDepth, input);
    while (bytes.size() + nest.size() < areaLimit) {
        bytes.insert(bytes.end(), nest.begin(), nest.end());
    }
    bytes.push_back(0xff);
    return bytes;
}

Bytes deepRoom()
{
    Bytes actions = actionArea();
    Bytes idle = script(false);
    Bytes input = script(true);
    Bytes messages = {'H', 'e', 'l', 'l', 'o', 13, 't', 'h', 'e', 'r', 'e', 0};
    Bytes room(roomHeaderSize);
    putLe16(room.data(), static_cast<uint16_t>(actions.size()));
    putLe16(room.data() + 2, static_cast<uint16_t>(idle.size()));
    putLe16(room.data() + 4, static_cast<uint16_t>(input.size()));
    putLe16(room.data() + 6, static_cast<uint16_t>(messages.size()));
    for (const Bytes* area : {&actions, &idle, &input, &messages}) {
        room.insert(room.end(), area->begin(), area->end());
    }
    return room;
}

// How a room is listed: whole into memory, through a flush that takes
// each 64 KiB buffer on (as scriptlist lists), or into memory with its
// named pieces recorded.
enum class Sink { Memory, Flushed, Pieces };

void listEachTime(benchmark::State& state, const Bytes& room, const WordTable& words,
                  const NameTables& names, Sink sink)
{
    size_t outputSize = 0;
    std::vector<NamedPiece> pieces;
    for (auto _ : state) {
        LoadedRoom loaded = loadRoom(room);
        ListingOut out;
        if (sink == Sink::Flushed) {
            out.flush = [](std::string_view text) {
                benchmark::DoNotOptimize(text.data());
                return true;
            };
        }
        if (sink == Sink::Pieces) {
            pieces.clear();
            out.pieces = &pieces;
        }
        listRoom(loaded.areas, words, names, out);
        finishListing(out);
        outputSize = out.flushedBytes + out.text.size();
        benchmark::DoNotOptimize(out.text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * room.size()));
    state.counters["output_bytes"] = static_cast<double>(outputSize);
}

void listDeepRoom(benchmark::State& state, Sink sink)
{
    NameTables names;
    clearNameTables(names);
    names.actions[0] = {"print", {ArgType::MsgOfs}};
    names.actions[1] = {"set", {ArgType::Var, ArgType::Num}};
    names.actions[2] = {"give", {ArgType::Object, ArgType::Num, ArgType::Var}};
    names.varNames[5] = "score";
    std::string problems;
    const Bytes wordsFile = {'l', 'o', 'o', 'k', 0, 1, 0, 7, 'd', 'o', 'o', 'r', 0, 1, 0, 0};
    listEachTime(state, deepRoom(), loadWords(wordsFile, problems), names, sink);
}

void listBigRoom(benchmark::State& state, Sink sink)
{
    const BigRoom big = bigRoom();
    NameTables names;
    clearNameTables(names);
    std::string errors;
    DefinitionsContext definitions{names, errors, [&](const std::string&) {
                                       LoadedFile file;
                                       file.bytes.assign(big.gamedefs.begin(), big.gamedefs.end());
                                       return file;
                                   }};
    loadDefinitions("GAMEDEFS", definitions);
    std::string problems;
    listEachTime(state, big.room, loadWords(big.words, problems), names, sink);
}

BENCHMARK_CAPTURE(listDeepRoom, memory, Sink::Memory)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listDeepRoom, flushed, Sink::Flushed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listBigRoom, memory, Sink::Memory)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listBigRoom, flushed, Sink::Flushed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listBigRoom, pieces, Sink::Pieces)->Unit(benchmark::kMillisecond);

}  // namespace
