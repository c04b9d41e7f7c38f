#pragma once
// PO files made from a disk's entries, and their import, in memory, for the
// translator's tests.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "translator/charset.h"
#include "translator/disk_text.h"
#include "translator/import.h"

using Bytes = std::vector<uint8_t>;

// A PO file of every entry of `disk`, its msgstr what `translation` gives
// (empty for nothing).
std::string poOf(const DiskTexts& disk, const std::function<std::optional<std::string>(const TextEntry&)>& translation);

ImportResult importText(const DiskTexts& disk, const std::string& po, const Charset& charset, const Bytes& words);

// WORDS.BIN: the mark "!" and each word with info1 1, info2 0 and its code.
Bytes wordsFileOf(const std::vector<std::pair<std::string, uint8_t>>& words);
