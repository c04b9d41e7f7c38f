// The packer on random images and random folders. The input picks a disk
// from the tests' generator (every layout the game's disks have) and bytes
// to overwrite in it, or gives the image's bytes outright; then files of
// the names Diskpeeler writes, some of them the image's own files edited,
// and sometimes sectors named free. Whatever the packer accepts must pass
// a check of its own here: the new image, taken apart by the extractor's
// core, gives every changed file back as put (a view filled with F6 to
// its extent's end), and every other file as before.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "extractor/extract.h"
#include "packer/pack.h"
#include "tests/packer/random_disk.h"

namespace {

NamedFiles extracted(const Bytes& image, bool& complete)
{
    NamedFiles files;
    Bytes buffer = image;
    FileSink memory{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        Bytes& bytes = files[name];
        for (std::span<const uint8_t> part : parts) {
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
        return 0;
    }};
    complete = extractImage("fuzz.img", DiskImage{buffer}, memory).outcome == WalkOutcome::Complete;
    return files;
}

Bytes image(FuzzedDataProvider& input, std::mt19937& random)
{
    if (input.ConsumeBool()) {
        return input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 800000));
    }
    Bytes disk = randomDisk(random).image;
    for (unsigned patches = input.ConsumeIntegralInRange(0, 8); patches > 0 && !disk.empty(); --patches) {
        disk[input.ConsumeIntegralInRange<size_t>(0, disk.size() - 1)] = input.ConsumeIntegral<uint8_t>();
    }
    return disk;
}

NamedFiles folder(FuzzedDataProvider& input, std::mt19937& random, const NamedFiles& original)
{
    static const std::vector<std::string> names = packedFileNames();
    NamedFiles files;
    for (unsigned count = input.ConsumeIntegralInRange(0, 6); count > 0; --count) {
        const std::string& name = names[input.ConsumeIntegralInRange<size_t>(0, names.size() - 1)];
        auto own = original.find(name);
        if (own != original.end() && input.ConsumeBool()) {
            files[name] = editedFile(random, name, own->second, static_cast<Edit>(input.ConsumeIntegralInRange(0, 3)));
        } else {
            files[name] = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 3000));
        }
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    std::mt19937 random(input.ConsumeIntegral<uint32_t>());
    const Bytes before = image(input, random);
    bool complete = false;
    const NamedFiles beforeFiles = extracted(before, complete);
    const NamedFiles given = folder(input, random, beforeFiles);
    std::vector<SectorRange> freeSectors;
    if (input.ConsumeBool()) {
        const unsigned first = input.ConsumeIntegralInRange(0u, reachableSectors - 1);
        freeSectors.push_back({first, input.ConsumeIntegralInRange(first, reachableSectors - 1)});
    }

    const bool overwriteData = input.ConsumeBool();
    const bool compact = input.ConsumeBool();
    PackResult result = packImage("fuzz.img", "new.img", before, given, freeSectors, {overwriteData, compact});
    if (result.packed != result.errors.empty() || (result.packed && !complete)) {
        std::abort();  // refused without a reason, or packed an image Diskpeeler finds damaged
    }
    if (!result.packed) {
        return 0;
    }
    if (result.image.size() != before.size()) {
        std::abort();
    }
    bool newComplete = false;
    const NamedFiles after = extracted(result.image, newComplete);
    if (!newComplete) {
        std::abort();
    }
    for (const auto& [name, bytes] : after) {
        auto put = given.find(name);
        auto old = beforeFiles.find(name);
        if (put != given.end()) {
            const bool filledView = name.starts_with("VIEW.") && bytes.size() >= put->second.size() &&
                                    std::equal(put->second.begin(), put->second.end(), bytes.begin()) &&
                                    std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(put->second.size()),
                                                bytes.end(), [](uint8_t byte) { return byte == formattedByte; });
            if (bytes != put->second && !filledView) {
                std::abort();  // a changed file that does not come back as put
            }
        } else if (old != beforeFiles.end() && bytes != old->second) {
            std::abort();  // another file changed
        }
    }
    for (const auto& [name, bytes] : beforeFiles) {
        if (after.count(name) == 0) {
            std::abort();  // a file went missing
        }
    }
    return 0;
}
