// Extracting a full 720 KiB disk whose 256 directory entries are all in
// use, against merely copying the same bytes, in memory and through files.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "extractor/extract.h"
#include "sample/image_builder.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes filled(size_t length, uint8_t seed)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 0xFF);  // never FF
    }
    return bytes;
}

// 90 rooms with pictures, 37 sound blocks, entry 127 and 128 views, packed
// behind the directory and a rotated dictionary.
Bytes fullDisk()
{
    ImageBuilder disk;
    std::vector<Word> words;
    for (int i = 0; i < 200; ++i) {
        words.push_back({"word" + std::to_string(i), 0, 0, static_cast<uint8_t>(i)});
    }
    disk.placeDictionary(12 * 512, words, WordsForm::Rotated);
    uint16_t sector = 20;
    for (int index = 0; index < 90; ++index, sector += 3) {
        Bytes picture = filled(500, static_cast<uint8_t>(index));
        picture.push_back(0xFF);
        RoomParts room = {filled(300, 1), filled(200, 2), filled(300, 3), filled(200, 4)};
        disk.placeRoom(index, Place{sector, 0, 3}, room, picture);
    }
    for (int index = 90; index < 127; ++index, sector += 4) {
        disk.placeSoundBlock(index, Place{sector}, {{filled(500, 5), filled(500, 6), filled(500, 7), filled(450, 8)}});
    }
    disk.placeView(127, Place{sector++, 0, 1}, filled(512, 9));
    for (int index = 128; index < 256; ++index, sector += 4) {
        disk.placeView(index, Place{sector, 0, 4}, filled(4 * 512, 10));
    }
    return disk.bytes();
}

const Bytes& diskImage()
{
    static const Bytes image = fullDisk();
    return image;
}

void extractInMemory(benchmark::State& state)
{
    Bytes image(diskImage().size());
    size_t written = 0;
    FileSink count{[&](const std::string&, std::initializer_list<std::span<const uint8_t>> parts) {
        for (std::span<const uint8_t> part : parts) {
            written += part.size();
        }
        return 0;
    }};
    for (auto _ : state) {
        std::memcpy(image.data(), diskImage().data(), image.size());
        ExtractResult result = extractImage("disk.img", DiskImage{image}, count);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    state.counters["bytesOut"] = static_cast<double>(written) / static_cast<double>(state.iterations());
}
BENCHMARK(extractInMemory);

void copyInMemory(benchmark::State& state)
{
    Bytes image(diskImage().size());
    for (auto _ : state) {
        std::memcpy(image.data(), diskImage().data(), image.size());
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
    dir.write("disk.img", diskImage());
    FileSink disk{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        return writeFile((dir / name).c_str(), parts);
    }};
    for (auto _ : state) {
        LoadedFile file = loadFile(imagePath.c_str());
        ExtractResult result = extractImage(imagePath, DiskImage{file.bytes}, disk);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * diskImage().size()));
}
BENCHMARK(extractImageFile)->Unit(benchmark::kMillisecond);

// A first extraction: every file is a new name in an empty folder.
void extractIntoEmptyFolder(benchmark::State& state)
{
    TempDir imageDir;
    TempDir outDir;
    const std::string imagePath = (imageDir / "disk.img").string();
    imageDir.write("disk.img", diskImage());
    FileSink disk{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        return writeFile((outDir / name).c_str(), parts);
    }};
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& name : outDir.files()) {
            std::filesystem::remove(outDir / name);
        }
        state.ResumeTiming();
        LoadedFile file = loadFile(imagePath.c_str());
        ExtractResult result = extractImage(imagePath, DiskImage{file.bytes}, disk);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * diskImage().size()));
}
BENCHMARK(extractIntoEmptyFolder)->Unit(benchmark::kMillisecond);

void copyImageFile(benchmark::State& state)
{
    TempDir dir;
    const std::string imagePath = (dir / "disk.img").string();
    const std::string copyPath = (dir / "copy.img").string();
    dir.write("disk.img", diskImage());
    for (auto _ : state) {
        LoadedFile file = loadFile(imagePath.c_str());
        benchmark::DoNotOptimize(writeFile(copyPath.c_str(), {file.bytes}));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * diskImage().size()));
}
BENCHMARK(copyImageFile)->Unit(benchmark::kMillisecond);

}  // namespace
