#pragma once
// The PO file, gettext's format for translations, read and written by the
// kit's own code: entries of comments, an optional msgctxt, a msgid and a
// msgstr, each a run of double-quoted C strings; "#," lines carry flags
// ("fuzzy"), "#~" marks an obsolete entry, "#|" a previous source text.
// Plural forms are refused: a disk's text has none.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PoEntry {
    size_t line = 0;  // where the entry's first keyword stands, from 1
    std::optional<std::string> context;
    std::string msgid;
    std::string msgstr;
    bool fuzzy = false;
    bool obsolete = false;
};

struct PoFile {
    std::optional<PoEntry> header;  // the entry with no context and an empty msgid
    std::vector<PoEntry> entries;   // the others, in file order
    std::string error;              // "NAME:LINE: what was expected, what was found"; empty when read whole
};

// Reads `bytes`, UTF-8 with or without a byte order mark. Stops at the first
// fault: nothing read past it counts.
PoFile readPo(const std::string& name, std::span<const uint8_t> bytes);

// Appends `keyword "text"` as gettext writes it: a text holding line breaks
// before its end goes on lines of its own after an empty first string, one
// a line break.
void appendPoString(std::string& out, std::string_view keyword, std::string_view text);
