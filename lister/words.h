#pragma once
// The vocabulary file WORDS.BIN and the lookup of word codes.
//
// The file is a run of entries with no header and no end marker. An entry is
// the word's text ended by a zero byte, then info1, info2 and the word code,
// one byte each. Several entries may share a code (synonyms).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/game_files.h"

struct WordEntry {
    std::string text;
    int32_t info1 = 0;  // carried along, never interpreted
    int32_t info2 = 0;
    uint8_t code = 0;
};

// Which entry a code prints as: per code, the index of the first entry with
// it, or noWord. Built with the table, so a lookup costs the same whatever
// the vocabulary's size.
constexpr size_t wordCodes = 256;
constexpr size_t noWord = SIZE_MAX;
using WordIndex = std::array<size_t, wordCodes>;

constexpr WordIndex emptyWordIndex()
{
    WordIndex index{};
    index.fill(noWord);
    return index;
}

// Entry 0 is always the built-in "anyword"; the file's entries follow in
// file order. The table grows as far as the file needs.
struct WordTable {
    std::vector<WordEntry> entries;
    WordIndex firstWithCode = emptyWordIndex();
};

inline constexpr uint8_t anywordCode = 250;

// Builds the table from the bytes of WORDS.BIN. A last entry cut short (no
// zero byte, or fewer than three bytes after it) is left out, with a line
// saying so appended to `problems`.
WordTable loadWords(std::span<const uint8_t> file, std::string& problems);

// The first entry with `code`, so code 250 is always "anyword" and of two
// synonyms the earlier in the file wins; null when no entry has the code.
const WordEntry* findWord(const WordTable& words, uint8_t code);
