// Reads arbitrary bytes as GD3.inf. The first byte picks how many title
// arguments there are and where the rest of the input splits into the titles
// and the file. Every slot must stay within 99 code units, hold no 0 (the
// tag's strings end at one), hold no line breaks from the file, and the tag
// must add up.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "converter/gd3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    size_t titleCount = data[0] % 4;
    size_t titleBytes = data[1] < size - 2 ? data[1] : size - 2;
    std::string_view text(reinterpret_cast<const char*>(data + 2), titleBytes);
    std::vector<std::string_view> titles;
    for (size_t i = 0; i < titleCount; ++i) {
        titles.push_back(text.substr(i * text.size() / 4, text.size() / 4 + i * 37));
    }
    std::span<const uint8_t> info(data + 2 + titleBytes, size - 2 - titleBytes);

    std::optional<Gd3Slots> slots = readGd3Info(info, titles);
    if (slots.has_value() != (titleCount > 0)) {
        std::abort();
    }
    if (!slots) {
        return 0;
    }
    size_t units = 0;
    for (size_t i = 0; i < gd3SlotCount; ++i) {
        const std::u16string& slot = (*slots)[i];
        if (slot.size() > gd3SlotCapacity || slot.find(u'\0') != std::u16string::npos) {
            std::abort();
        }
        bool fromFile = i >= gd3FirstInfoSlot;
        if (fromFile && (slot.find(u'\r') != std::u16string::npos || slot.find(u'\n') != std::u16string::npos)) {
            std::abort();
        }
        units += slot.size() + 1;
    }
    std::vector<uint8_t> tag = buildGd3Tag(*slots);
    if (tag.size() != gd3HeaderSize + 2 * units) {
        std::abort();
    }
    return 0;
}
