/*
 * Compares two byte sequences offset by offset and prints the differences as hexadecimal ranges.
 * Bytes are not realigned, so one inserted byte can mark all that follows it as changed.
 */
#include "differ/byte_changes.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string hexOffset(size_t offset)
{
    // Room for "0x", 16 digits of a 64-bit offset and the closing zero.
    char text[24];
    std::snprintf(text, sizeof text, "0x%zX", offset);
    return text;
}

}  // namespace

std::vector<ByteRun> changedByteRuns(std::span<const uint8_t> oldBytes, std::span<const uint8_t> newBytes)
{
    const size_t common = std::min(oldBytes.size(), newBytes.size());
    const size_t longer = std::max(oldBytes.size(), newBytes.size());
    std::vector<ByteRun> runs;
    auto mark = [&runs](size_t offset) {
        // Offsets must come in rising order; both ends of a run are inclusive.
        if (!runs.empty() && runs.back().last + 1 == offset) {
            runs.back().last = offset;
        } else {
            runs.push_back({offset, offset});
        }
    };
    for (size_t offset = 0; offset < common; ++offset) {
        if (oldBytes[offset] != newBytes[offset]) {
            mark(offset);
        }
    }
    if (longer > common) {
        // The longer side's tail counts as changed. With lengths 4 and 6 and a difference at 3,
        // the run 3-3 grows to 3-4 and then to 3-5.
        mark(common);
        runs.back().last = longer - 1;
    }
    return runs;
}

std::string byteChangesText(std::span<const uint8_t> oldBytes, std::span<const uint8_t> newBytes)
{
    const std::vector<ByteRun> runs = changedByteRuns(oldBytes, newBytes);
    if (runs.empty()) {
        return {};
    }
    std::string text = "changed bytes:";
    for (const ByteRun& run : runs) {
        text += ' ' + hexOffset(run.first);
        if (run.last != run.first) {
            text += '-' + hexOffset(run.last);
        }
    }
    text += '\n';
    if (oldBytes.size() != newBytes.size()) {
        text += "length: " + std::to_string(oldBytes.size()) + " -> " + std::to_string(newBytes.size()) + " bytes\n";
    }
    return text;
}
