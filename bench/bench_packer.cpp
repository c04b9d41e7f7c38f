// Repacking the full 720 KiB disk with every resource changed (each file
// of the folder differs from the image's in one byte, so all go back in
// place), against copying the image, in memory and through files: the
// image and the folder read, the packing and its check, the new image
// written.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/full_disk.h"
#include "common/file_io.h"
#include "extractor/extract.h"
#include "packer/pack.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every file Diskpeeler takes from the full disk, each with one byte
// changed where the format leaves it free: past a room's header, before a
// picture's FF, in a sound's stream, anywhere in a view or the vocabulary's
// last word.
FolderFiles everyFileChanged()
{
    FolderFiles files;
    Bytes image = fullDiskImage();
    FileSink memory{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        Bytes& bytes = files[name];
        for (std::span<const uint8_t> part : parts) {
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
        return 0;
    }};
    extractImage("disk.img", DiskImage{image}, memory);
    for (auto& [name, bytes] : files) {
        const size_t at = name.starts_with("PIC.") ? bytes.size() - 2 : bytes.size() - 1;
        bytes[at] = bytes[at] == 'a' ? 'b' : 'a';
    }
    return files;
}

void packInMemory(benchmark::State& state)
{
    const FolderFiles folder = everyFileChanged();
    for (auto _ : state) {
        PackResult result = packImage("disk.img", "new.img", fullDiskImage(), folder, {});
        if (!result.packed) {
            state.SkipWithError(result.errors.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.image.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fullDiskImage().size()));
}
BENCHMARK(packInMemory)->Unit(benchmark::kMillisecond);

void copyInMemory(benchmark::State& state)
{
    Bytes image(fullDiskImage().size());
    for (auto _ : state) {
        std::memcpy(image.data(), fullDiskImage().data(), image.size());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(copyInMemory)->Unit(benchmark::kMillisecond);

// What Diskpacker's main does: the image and every name of the folder
// read, the new image written over the one of the previous iteration.
void packImageFile(benchmark::State& state)
{
    TempDir dir;
    dir.write("disk.img", fullDiskImage());
    for (const auto& [name, bytes] : everyFileChanged()) {
        dir.write(name, bytes);
    }
    const std::string imagePath = (dir / "disk.img").string();
    const std::string newPath = (dir / "new.img").string();
    for (auto _ : state) {
        LoadedFile image = loadFile(imagePath.c_str());
        FolderFiles folder;
        for (const std::string& name : packedFileNames()) {
            LoadedFile file = loadFile((dir / name).string().c_str());
            if (file.error == LoadError::None) {
                folder[name] = std::move(file.bytes);
            }
        }
        PackResult result = packImage(imagePath, newPath, image.bytes, folder, {});
        benchmark::DoNotOptimize(writeFile(newPath.c_str(), {result.image}));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fullDiskImage().size()));
}
BENCHMARK(packImageFile)->Unit(benchmark::kMillisecond);

// cp of the image: read it, write it as a new file over the last copy.
void copyImageFile(benchmark::State& state)
{
    TempDir dir;
    dir.write("disk.img", fullDiskImage());
    const std::string imagePath = (dir / "disk.img").string();
    const std::string copyPath = (dir / "copy.img").string();
    for (auto _ : state) {
        LoadedFile file = loadFile(imagePath.c_str());
        benchmark::DoNotOptimize(writeFile(copyPath.c_str(), {file.bytes}));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fullDiskImage().size()));
}
BENCHMARK(copyImageFile)->Unit(benchmark::kMillisecond);

}  // namespace
