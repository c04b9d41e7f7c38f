#pragma once
// The vocabulary file WORDS.BIN and the lookup of word codes.
//
// The file is a run of entries with no header and no end marker. An entry is
// the word's text ended by a zero byte, then info1, info2 and the word code,
// one byte each. Several entries may share a code (synonyms).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* wordsFileName = "WORDS.BIN";

struct WordEntry {
    std::string text;
    int32_t info1 = 0;  // carried along, never interpreted
    int32_t info2 = 0;
    uint8_t code = 0;
};

// Entry 0 is always the built-in "anyword"; the file's entries follow in
// file order. The table grows as far as the file needs.
struct WordTable {
    std::vector<WordEntry> entries;
};

inline constexpr uint8_t anywordCode = 250;

// Builds the table from the bytes of WORDS.BIN. A last entry cut short (no
// zero byte, or fewer than three bytes after it) is left out, with a line
// saying so appended to `problems`.
WordTable loadWords(std::span<const uint8_t> file, std::string& problems);

// The text of the first entry with `code`, or "(unknown <place> <code>h)"
// with the code in two lowercase hexadecimal digits. `place` is 2 for the
// first word of a said test and 3 for the second.
std::string lookupWord(const WordTable& words, int place, uint8_t code);
