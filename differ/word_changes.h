#pragma once
// Two versions of WORDS.BIN compared word by word: the words only one of
// them has, and the words both have under other codes.

#include <string>

#include "differ/palette.h"
#include "lister/words.h"

// One line a change, words in alphabetical order: 'added word "lamp"
// (code 45)', 'removed word "torch" (code 12)', 'word "key" moved from
// code 3 to code 7'. A word with synonyms' codes on both sides that do not
// pair one to one has each code that only one side gives added or removed.
// Nothing when both give every word the same codes.
std::string wordChangesText(const WordTable& oldWords, const WordTable& newWords, const Palette& palette);
