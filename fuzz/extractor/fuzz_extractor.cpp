// The whole extractor on any bytes as a disk image: files are kept in
// memory, and every part handed to the sink must lie inside the image.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "extractor/extract.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> image(data, data + size);
    const uint8_t* imageStart = image.data();
    const uint8_t* imageEnd = image.data() + image.size();
    size_t filesWritten = 0;
    uint32_t checksum = 0;
    FileSink memory{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        if (name.empty()) {
            std::abort();
        }
        for (std::span<const uint8_t> part : parts) {
            if (!part.empty() && (part.data() < imageStart || part.data() + part.size() > imageEnd)) {
                std::abort();
            }
            for (uint8_t byte : part) {
                checksum = checksum * 31 + byte;
            }
        }
        ++filesWritten;
        return 0;
    }};
    ExtractResult result = extractImage("fuzz.img", DiskImage{image}, memory);
    if (result.outcome == WalkOutcome::Complete && !result.messages.empty()) {
        std::abort();  // a clean run says nothing
    }
    if (result.outcome != WalkOutcome::Complete && result.messages.empty()) {
        std::abort();  // a run that is not clean says why
    }
    (void)filesWritten;
    (void)checksum;
    return 0;
}
