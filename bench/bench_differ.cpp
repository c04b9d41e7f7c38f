// Comparing two full 720 KiB disks that differ in three rooms, in memory:
// both taken apart, every resource compared, the changed rooms listed and
// diffed; with the names given (a GAMEDEFS) and with the signatures guessed
// from the rooms of both disks. Beside it, a byte-for-byte comparison of
// the two images, what cmp does.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/changed_disks.h"
#include "differ/disk_diff.h"

namespace {

void compare(benchmark::State& state, const NameTables* definitions)
{
    const ChangedDisks& disks = fullDisksDifferingInRooms();
    for (auto _ : state) {
        std::vector<uint8_t> oldImage = disks.oldImage;
        std::vector<uint8_t> newImage = disks.newImage;
        DiffResult result = diffImages({{"old.img", oldImage}, {"new.img", newImage}, definitions, {}});
        if (result.verdict != DiffVerdict::Differ) {
            state.SkipWithError("the disks compare the same");
            break;
        }
        benchmark::DoNotOptimize(result.report.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 2 * disks.oldImage.size()));
}

void diffWithNamesGiven(benchmark::State& state)
{
    NameTables names;
    clearNameTables(names);
    compare(state, &names);
}
BENCHMARK(diffWithNamesGiven)->Unit(benchmark::kMillisecond);

void diffWithSignaturesGuessed(benchmark::State& state)
{
    compare(state, nullptr);
}
BENCHMARK(diffWithSignaturesGuessed)->Unit(benchmark::kMillisecond);

void compareBytes(benchmark::State& state)
{
    const ChangedDisks& disks = fullDisksDifferingInRooms();
    for (auto _ : state) {
        auto differ = std::mismatch(disks.oldImage.begin(), disks.oldImage.end(), disks.newImage.begin());
        benchmark::DoNotOptimize(differ);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 2 * disks.oldImage.size()));
}
BENCHMARK(compareBytes)->Unit(benchmark::kMillisecond);

}  // namespace
