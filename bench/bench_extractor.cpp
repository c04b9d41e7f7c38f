// Extracting a full 720 KiB disk whose 256 directory entries are all in
// use, against merely copying the same bytes, in memory and through files.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/full_disk.h"
#include "common/file_io.h"
#include "extractor/extract.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Nothing is written anywhere: the sink only adds up the sizes of the parts and returns 0. The
// image is copied afresh inside the timed loop, as in copyInMemory, so the difference between the
// two is the cost of the extraction itself.
void extractInMemory(benchmark::State& state)
{
    Bytes image(fullDiskImage().size());
    size_t written = 0;
    FileSink count{[&](const std::string&, std::initializer_list<std::span<const uint8_t>> parts) {
        for (std::span<const uint8_t> part : parts) {
            written += part.size();
        }
        return 0;
    }};
    for (auto _ : state) {
        std::memcpy(image.data(), fullDiskImage().data(), image.size());
        ExtractResult result = extractImage("disk.img", DiskImage{image}, count);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    // The total has grown over all iterations, so dividing by their number gives the bytes of one
    // extraction.
    state.counters["bytesOut"] = static_cast<double>(written) / static_cast<double>(state.iterations());
}
BENCHMARK(extractInMemory);

void copyInMemory(benchmark::State& state)
{
    Bytes image(fullDiskImage().size());
    for (auto _ : state) {
        std::memcpy(image.data(), fullDiskImage().data(), image.size());
        // Letting the pointer escape and then clobbering memory makes the compiler treat the
        // copied bytes as read; otherwise it could drop the memcpy as having no effect.
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(copyInMemory);

// From the second iteration on, every file replaces the one the previous
// iteration wrote.
void extractImageFile(benchmark::State& state)
{
    TempDir dir;
    const std::string imagePath = (dir / "disk.img").string();
    dir.write("disk.img", fullDiskImage());
    FileSink disk{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        return writeFile((dir / name).c_str(), parts);
    }};
    for (auto _ : state) {
        // Loading is timed too, as it is in copyImageFile, which makes that benchmark the baseline
        // for this one.
        LoadedFile file = loadFile(imagePath.c_str());
        ExtractResult result = extractImage(imagePath, DiskImage{file.bytes}, disk);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fullDiskImage().size()));
}
BENCHMARK(extractImageFile)->Unit(benchmark::kMillisecond);

// A first extraction: every file is a new name in an empty folder.
void extractIntoEmptyFolder(benchmark::State& state)
{
    // The image has a folder of its own, because everything in the output folder is deleted before
    // each extraction.
    TempDir imageDir;
    TempDir outDir;
    const std::string imagePath = (imageDir / "disk.img").string();
    imageDir.write("disk.img", fullDiskImage());
    FileSink disk{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        return writeFile((outDir / name).c_str(), parts);
    }};
    for (auto _ : state) {
        // Emptying the folder stays off the clock. The first iteration finds nothing to remove;
        // each later one removes what the iteration before it extracted.
        state.PauseTiming();
        for (const std::string& name : outDir.files()) {
            std::filesystem::remove(outDir / name);
        }
        state.ResumeTiming();
        LoadedFile file = loadFile(imagePath.c_str());
        ExtractResult result = extractImage(imagePath, DiskImage{file.bytes}, disk);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fullDiskImage().size()));
}
BENCHMARK(extractIntoEmptyFolder)->Unit(benchmark::kMillisecond);

// Reads the image and writes the same bytes back as a single part, with no extraction between. The
// copy keeps one name, so from the second iteration on it replaces an existing file.
void copyImageFile(benchmark::State& state)
{
    TempDir dir;
    const std::string imagePath = (dir / "disk.img").string();
    const std::string copyPath = (dir / "copy.img").string();
    dir.write("disk.img", fullDiskImage());
    for (auto _ : state) {
        LoadedFile file = loadFile(imagePath.c_str());
        benchmark::DoNotOptimize(writeFile(copyPath.c_str(), {file.bytes}));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fullDiskImage().size()));
}
BENCHMARK(copyImageFile)->Unit(benchmark::kMillisecond);

}  // namespace
