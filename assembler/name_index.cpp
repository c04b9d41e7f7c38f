#include "assembler/name_index.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <map>

namespace {

// Slots for twice the spellings, at least, so that probes stay short.
constexpr size_t slotsPerEntry = 2;

// The edit distance of `a` and `b`, worked out in `row`; any distance
// above `most` is given as most + 1, as soon as every way is that far.
size_t editDistance(std::string_view a, std::string_view b, size_t most, std::vector<size_t>& row)
{
    row.resize(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        size_t nearest = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            nearest = std::min(nearest, row[j]);
        }
        if (nearest > most) {
            return most + 1;
        }
    }
    return row[b.size()];
}

// How many edits a suggestion may be away: about a third of the name, and
// one at least.
constexpr size_t suggestionShare = 3;

// A word the vocabulary holds for the player to type: it starts with a
// letter or digit, unlike a numbered form ("(unknown 2 99h)") or the
// dictionary's first entry "!".
bool isTypedWord(std::string_view text)
{
    return !text.empty() && std::isalnum(static_cast<unsigned char>(text.front())) != 0;
}

// Up to `most` texts at most `allowed` edits from `unknown`, the closest first.
std::vector<std::string_view> closestNames(const NameIndex& index, std::string_view unknown, size_t most,
                                           bool vocabulary, size_t allowed)
{
    std::multimap<size_t, std::string_view> byDistance;
    std::vector<size_t> row;
    for (const NameEntry& entry : index.entries) {
        std::string_view text = textOf(index, entry);
        const bool suggested = vocabulary ? isTypedWord(text) : entry.printedCount > 0;
        if (!suggested) {
            continue;
        }
        size_t lengths = std::max(text.size(), unknown.size()) - std::min(text.size(), unknown.size());
        if (lengths > allowed) {
            continue;  // at least that many edits apart
        }
        size_t distance = editDistance(unknown, text, allowed, row);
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

uint32_t entryFor(NameIndex& index, std::string_view text)
{
    size_t mask = index.slots.size() - 1;
    size_t slot = nameHash(text) & mask;
    for (; index.slots[slot] != 0; slot = (slot + 1) & mask) {
        if (textOf(index, index.entries[index.slots[slot] - 1]) == text) {
            return index.slots[slot] - 1;
        }
    }
    index.entries.push_back({static_cast<uint32_t>(index.texts.size()), static_cast<uint32_t>(text.size()), 0, 0, 0});
    index.texts += text;
    index.longest = std::max(index.longest, text.size());
    index.slots[slot] = static_cast<uint32_t>(index.entries.size());
    return static_cast<uint32_t>(index.entries.size() - 1);
}

}  // namespace

NameIndex makeNameIndex(std::span<const NameSpelling> spellings)
{
    NameIndex index;
    index.slots.assign(std::bit_ceil(std::max<size_t>(slotsPerEntry * spellings.size(), 1)), 0);
    std::vector<uint32_t> entryOf(spellings.size());
    for (size_t i = 0; i < spellings.size(); ++i) {
        entryOf[i] = entryFor(index, spellings[i].text);
        index.entries[entryOf[i]].numbersCount += 1;  // room for its numbers, for now
    }
    uint32_t start = 0;
    for (NameEntry& entry : index.entries) {
        entry.numbersStart = start;
        start += entry.numbersCount;
        entry.numbersCount = 0;
    }
    // Each entry's numbers in the order of its spellings, each once.
    index.numbers.resize(spellings.size());
    for (size_t i = 0; i < spellings.size(); ++i) {
        NameEntry& entry = index.entries[entryOf[i]];
        auto numbers = index.numbers.begin() + entry.numbersStart;
        if (std::find(numbers, numbers + entry.numbersCount, spellings[i].number) == numbers + entry.numbersCount) {
            numbers[entry.numbersCount++] = spellings[i].number;
            entry.printedCount += spellings[i].printed ? 1 : 0;
        }
    }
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

std::vector<std::string_view> closestNames(const NameIndex& index, std::string_view unknown, size_t most,
                                           Suggestions suggestions)
{
    const bool vocabulary = suggestions == Suggestions::Vocabulary;
    std::vector<std::string_view> closest = closestNames(index, unknown, most, vocabulary,
                                                         std::max<size_t>(1, unknown.size() / suggestionShare));
    if (closest.empty() && vocabulary) {
        closest = closestNames(index, unknown, most, vocabulary, std::max(unknown.size(), index.longest));
    }
    return closest;
}
