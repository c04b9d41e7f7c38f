#pragma once
// Names looked up by their text: for each text, every number it may stand
// for, in the order they are tried. Built once per run; a lookup hashes the
// text and compares it with at most a few stored texts, so that reading a
// listing of millions of names stays quick.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One way of writing a number. `printed` marks the text the lister prints
// for it; the others (a numbered form where a name was given, a synonym)
// are read too, but never suggested for a name not found.
struct NameSpelling {
    std::string_view text;
    uint8_t number = 0;
    bool printed = false;
};

struct NameEntry {
    uint32_t textStart = 0;
    uint32_t textLength = 0;
    uint32_t numbersStart = 0;
    uint32_t numbersCount = 0;
    uint32_t printedCount = 0;  // the first numbers: those the lister prints this text for
};

// Which numbers of a text a reading takes: only those the lister prints it
// for, or every one it may stand for.
enum class Spellings : uint8_t { Printed, Any };

struct NameIndex {
    std::string texts;  // every text once, one after the other
    std::vector<NameEntry> entries;
    std::vector<uint8_t> numbers;  // each entry's numbers, together
    std::vector<uint32_t> slots;   // open addressing: an entry's index + 1, or 0 when free
    size_t longest = 0;            // the length of the longest text
};

// FNV-1a, which a reader can work out a byte at a time while it looks for
// where a name ends.
constexpr uint32_t nameHashStart = 2166136261u;
constexpr uint32_t nameHashPrime = 16777619u;

inline uint32_t addToNameHash(uint32_t hash, uint8_t byte)
{
    return (hash ^ byte) * nameHashPrime;
}

inline uint32_t nameHash(std::string_view text)
{
    uint32_t hash = nameHashStart;
    for (char c : text) {
        hash = addToNameHash(hash, static_cast<uint8_t>(c));
    }
    return hash;
}

// The index of `spellings`, taken in order: a text's numbers are tried in
// the order its spellings come. The printed spellings must come first.
NameIndex makeNameIndex(std::span<const NameSpelling> spellings);

// The entry with exactly this text, or null; `hash` is its nameHash.
const NameEntry* findName(const NameIndex& index, std::string_view text, uint32_t hash);

inline const NameEntry* findName(const NameIndex& index, std::string_view text)
{
    return findName(index, text, nameHash(text));
}

std::span<const uint8_t> numbersOf(const NameIndex& index, const NameEntry& entry, Spellings spellings);
std::string_view textOf(const NameIndex& index, const NameEntry& entry);

// Which texts are suggested for a name not found: the printed ones that
// differ in no more than about a third of it; or, for a said test's word,
// every word the vocabulary holds (its synonyms too, never a numbered
// form), and, when none is that close, the nearest all the same.
enum class Suggestions : uint8_t { Printed, Vocabulary };

// Up to `most` texts closest to `unknown` by edit distance, the closest
// first.
std::vector<std::string_view> closestNames(const NameIndex& index, std::string_view unknown, size_t most,
                                           Suggestions suggestions = Suggestions::Printed);
