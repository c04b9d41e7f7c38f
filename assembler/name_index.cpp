#include "assembler/name_index.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_map>

namespace {

// Slots for twice the entries, at least, so that probes stay short.
constexpr size_t slotsPerEntry = 2;

void fillSlots(NameIndex& index)
{
    size_t size = std::bit_ceil(std::max<size_t>(slotsPerEntry * index.entries.size(), 1));
    index.slots.assign(size, 0);
    for (size_t i = 0; i < index.entries.size(); ++i) {
        size_t slot = nameHash(textOf(index, index.entries[i])) & (size - 1);
        while (index.slots[slot] != 0) {
            slot = (slot + 1) & (size - 1);
        }
        index.slots[slot] = static_cast<uint32_t>(i + 1);
    }
}

size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How many edits a suggestion may be away: about a third of the name, and
// one at least.
constexpr size_t suggestionShare = 3;

}  // namespace

NameIndex makeNameIndex(std::span<const NameSpelling> spellings)
{
    NameIndex index;
    std::unordered_map<std::string_view, std::vector<uint8_t>> numbersByText;
    std::unordered_map<std::string_view, uint32_t> printedCounts;
    std::vector<std::string_view> order;
    for (const NameSpelling& spelling : spellings) {
        auto [found, added] = numbersByText.try_emplace(spelling.text);
        if (added) {
            order.push_back(spelling.text);
        }
        std::vector<uint8_t>& numbers = found->second;
        if (std::find(numbers.begin(), numbers.end(), spelling.number) == numbers.end()) {
            numbers.push_back(spelling.number);
            printedCounts[spelling.text] += spelling.printed ? 1 : 0;
        }
    }
    for (std::string_view text : order) {
        const std::vector<uint8_t>& numbers = numbersByText[text];
        index.entries.push_back({static_cast<uint32_t>(index.texts.size()), static_cast<uint32_t>(text.size()),
                                 static_cast<uint32_t>(index.numbers.size()),
                                 static_cast<uint32_t>(numbers.size()), printedCounts[text]});
        index.texts += text;
        index.numbers.insert(index.numbers.end(), numbers.begin(), numbers.end());
        index.longest = std::max(index.longest, text.size());
    }
    fillSlots(index);
    return index;
}

const NameEntry* findName(const NameIndex& index, std::string_view text, uint32_t hash)
{
    if (text.size() > index.longest) {
        return nullptr;
    }
    size_t mask = index.slots.size() - 1;
    for (size_t slot = hash & mask; index.slots[slot] != 0; slot = (slot + 1) & mask) {
        const NameEntry& entry = index.entries[index.slots[slot] - 1];
        if (textOf(index, entry) == text) {
            return &entry;
        }
    }
    return nullptr;
}

std::span<const uint8_t> numbersOf(const NameIndex& index, const NameEntry& entry, Spellings spellings)
{
    return std::span<const uint8_t>(index.numbers)
        .subspan(entry.numbersStart, spellings == Spellings::Printed ? entry.printedCount : entry.numbersCount);
}

std::string_view textOf(const NameIndex& index, const NameEntry& entry)
{
    return std::string_view(index.texts).substr(entry.textStart, entry.textLength);
}

std::vector<std::string_view> closestNames(const NameIndex& index, std::string_view unknown, size_t most)
{
    size_t allowed = std::max<size_t>(1, unknown.size() / suggestionShare);
    std::multimap<size_t, std::string_view> byDistance;
    for (const NameEntry& entry : index.entries) {
        if (entry.printedCount == 0) {
            continue;
        }
        std::string_view text = textOf(index, entry);
        size_t lengths = std::max(text.size(), unknown.size()) - std::min(text.size(), unknown.size());
        if (lengths > allowed) {
            continue;  // at least that many edits apart
        }
        size_t distance = editDistance(unknown, text);
        if (distance <= allowed) {
            byDistance.emplace(distance, text);
        }
    }
    std::vector<std::string_view> closest;
    for (auto it = byDistance.begin(); it != byDistance.end() && closest.size() < most; ++it) {
        closest.push_back(it->second);
    }
    return closest;
}
