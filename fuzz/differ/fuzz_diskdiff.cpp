// diskdiff's core on pairs of images. The input picks the old image (a
// disk from the packer tests' generator, every layout the game's disks
// have, with bytes overwritten, or the input's bytes outright) and makes
// the new one from it: bytes overwritten, the image cut short, or other
// bytes outright. Both are compared as given and each with itself, and the
// report must agree with the verdict whatever the bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "differ/disk_diff.h"
#include "tests/packer/random_disk.h"

namespace {

void overwrite(FuzzedDataProvider& input, Bytes& image)
{
    for (unsigned patches = input.ConsumeIntegralInRange(0, 8); patches > 0 && !image.empty(); --patches) {
        image[input.ConsumeIntegralInRange<size_t>(0, image.size() - 1)] = input.ConsumeIntegral<uint8_t>();
    }
}

Bytes oldImage(FuzzedDataProvider& input, std::mt19937& random)
{
    if (input.ConsumeBool()) {
        return input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 800000));
    }
    Bytes disk = randomDisk(random).image;
    overwrite(input, disk);
    return disk;
}

Bytes newImage(FuzzedDataProvider& input, const Bytes& old)
{
    Bytes image = old;
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        overwrite(input, image);
        break;
    case 1:
        image.resize(input.ConsumeIntegralInRange<size_t>(0, image.size()));
        break;
    default:
        image = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 800000));
        break;
    }
    return image;
}

bool onlyMoves(const std::string& report)
{
    size_t start = 0;
    for (size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
        if (report.substr(start, end - start).find(" moved from sector ") == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
    return start == report.size();
}

// Whether the report is what the verdict says: nothing for trouble, nothing
// but moves (when asked) for the same resources, a line naming a resource
// first otherwise.
void checkReport(const DiffResult& result, const DiffOptions& options)
{
    switch (result.verdict) {
    case DiffVerdict::Same:
        if (options.moves ? !onlyMoves(result.report) : !result.report.empty()) {
            std::abort();
        }
        break;
    case DiffVerdict::Differ:
        if (result.report.find("Files ") == std::string::npos && result.report.find("Only in ") == std::string::npos) {
            std::abort();
        }
        break;
    case DiffVerdict::Trouble:
        if (!result.report.empty() || result.messages.empty()) {
            std::abort();
        }
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    std::mt19937 random(input.ConsumeIntegral<uint32_t>());
    const Bytes before = oldImage(input, random);
    const Bytes after = newImage(input, before);
    // The guess costs time on every changed room; named tables list at once.
    NameTables none;
    clearNameTables(none);
    const NameTables* definitions = input.ConsumeBool() ? &none : nullptr;
    const DiffOptions options{input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(), plainText};

    Bytes a = before;
    Bytes b = after;
    const DiffResult result = diffImages({{"old.img", a}, {"new.img", b}, definitions, options});
    checkReport(result, options);

    Bytes self = before;
    Bytes selfAgain = before;
    const DiffResult itself = diffImages({{"old.img", self}, {"old.img", selfAgain}, definitions, options});
    checkReport(itself, options);
    if (itself.verdict == DiffVerdict::Differ || (itself.verdict == DiffVerdict::Same && !itself.report.empty())) {
        std::abort();  // an image holds the same resources as itself, in the same places
    }
    return 0;
}
