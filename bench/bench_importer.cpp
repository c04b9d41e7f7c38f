// vgmtosnd's core on a ten-minute VGM file with dense writes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/dense_vgm.h"
#include "importer/vgm_import.h"

namespace {

// The file is built once, before the loop, so only the import is timed. The throughput counts the
// VGM bytes read, not the size of the sound made from them.
void BM_ImportDenseVgm(benchmark::State& state)
{
    const std::vector<uint8_t> vgm = denseVgm(10);
    for (auto _ : state) {
        ImportedSound sound = importVgm(vgm, LoopChoice::AsTheFileSays);
        benchmark::DoNotOptimize(sound.file.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(vgm.size()));
}
BENCHMARK(BM_ImportDenseVgm)->Unit(benchmark::kMillisecond);

}  // namespace
