/*
 * Keeps each distinct run of bytes once in an area and gives its offset. A slot leads to an entry
 * in `texts`, and that entry to bytes in the area, so a StoredTexts must always be used with the
 * same area.
 */
#include "assembler/stored_texts.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// A power of two, and doubling keeps it one, so that size - 1 works as a mask.
constexpr size_t firstSlots = 1024;
// The table grows when more than half its slots are taken.
constexpr size_t slotsPerText = 2;

size_t hashOf(std::span<const uint8_t> bytes)
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::span<const uint8_t> bytesOf(const std::vector<uint8_t>& area, StoredTexts::Text text)
{
    return std::span<const uint8_t>(area).subspan(text.offset, text.length);
}

void place(StoredTexts& stored, size_t index, size_t hash)
{
    size_t mask = stored.slots.size() - 1;
    size_t slot = hash & mask;
    // Ends because at least half the slots are free.
    while (stored.slots[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    stored.slots[slot] = static_cast<uint32_t>(index + 1);
}

void grow(StoredTexts& stored, const std::vector<uint8_t>& area)
{
    stored.slots.assign(std::max(firstSlots, stored.slots.size() * 2), 0);
    // A text's slot depends on the mask, so each is placed anew.
    for (size_t i = 0; i < stored.texts.size(); ++i) {
        place(stored, i, hashOf(bytesOf(area, stored.texts[i])));
    }
}

}  // namespace

std::optional<uint32_t> storeOnce(StoredTexts& stored, std::vector<uint8_t>& area, std::span<const uint8_t> bytes,
                                  std::span<const uint8_t> end, size_t largest)
{
    // The first text makes 2 > 0 and gets 1024 slots; the 513th makes 1026 > 1024 and doubles
    // them.
    if ((stored.texts.size() + 1) * slotsPerText > stored.slots.size()) {
        grow(stored, area);
    }
    size_t hash = hashOf(bytes);
    size_t mask = stored.slots.size() - 1;
    for (size_t slot = hash & mask; stored.slots[slot] != 0; slot = (slot + 1) & mask) {
        StoredTexts::Text text = stored.texts[stored.slots[slot] - 1];
        if (std::ranges::equal(bytesOf(area, text), bytes)) {
            return text.offset;
        }
    }
    // Checked before anything is stored, so a shorter text may still fit later.
    if (area.size() + bytes.size() + end.size() > largest) {
        stored.full = true;
        return std::nullopt;
    }
    StoredTexts::Text text{static_cast<uint32_t>(area.size()), static_cast<uint32_t>(bytes.size())};
    area.insert(area.end(), bytes.begin(), bytes.end());
    area.insert(area.end(), end.begin(), end.end());
    stored.texts.push_back(text);
    place(stored, stored.texts.size() - 1, hash);
    return text.offset;
}
