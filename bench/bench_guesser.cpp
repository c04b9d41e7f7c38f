// Guessing the signatures of a full disk: 90 large rooms made the way the
// game's own tools make them, from a hidden table (as in the guesser's
// tests), with no GAMEDEFS.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "guesser/guess.h"
#include "tests/guesser/generated_disk.h"

namespace {

// 90 rooms of 80 to 140 sequences of up to 8 calls each: about 640 KiB of
// rooms, as much as a 720 KiB disk holds besides its pictures and sounds.
constexpr DiskShape fullDisk{90, 90, 80, 140, 8};
constexpr uint32_t diskSeed = 2024;

void guessFullDisk(benchmark::State& state)
{
    const GeneratedDisk disk = generatedDisk(diskSeed, fullDisk);
    const std::vector<RoomFile> rooms = roomFiles(disk);
    size_t bytes = 0;
    for (const RoomFile& room : rooms) {
        bytes += room.bytes.size();
    }
    NameTables none;
    clearNameTables(none);
    for (auto _ : state) {
        Guess guess = guessSignatures(rooms, none);
        benchmark::DoNotOptimize(guess);
    }
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.counters["room_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

BENCHMARK(guessFullDisk)->Unit(benchmark::kMillisecond);

}  // namespace
