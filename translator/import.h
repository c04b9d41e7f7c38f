#pragma once
// A translated PO file put back into the disk's files, whole or not at
// all: every entry is checked first, and only when none is at fault are the
// changed rooms laid out anew and the vocabulary written.
//
// An entry with no translation, or marked fuzzy, keeps the original text;
// an obsolete one is counted and left. An entry whose msgid is not the text
// now at its place (a file made from another release and not merged) is
// reported and left. Faults (a context that names no place of the disk, a
// letter the character set lacks, a zero byte, a word in two groups, a
// room or vocabulary that no longer fits) stop the import; warnings (line
// breaks, control bytes or blanks at the ends that differ from the source)
// do not.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "translator/charset.h"
#include "translator/disk_text.h"
#include "translator/po_file.h"

struct ImportResult {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;  // name and new bytes, the changed ones
    std::string report;    // one line a changed file, with its counts and size
    std::string errors;    // "FILE.po:LINE: ..." lines; with any, `files` is empty
    std::string warnings;  // "FILE.po:LINE: ..." lines
};

// `wordsFile`: the folder's WORDS.BIN as it is, whose size is the most the
// disk's dictionary place holds.
ImportResult importTranslations(const DiskTexts& disk, const PoFile& po, const std::string& poName,
                                const Charset& charset, std::span<const uint8_t> wordsFile);
