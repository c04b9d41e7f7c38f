#pragma once
// What a definitions run carries from line to line and from file to file:
// the tables it fills, the text it prints on standard error, how it gets a
// file's bytes, and the shape of the routine behind each directive.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "lister/names.h"

// How the reader gets a file's bytes: loadFile for the real run, an
// in-memory map in tests and fuzzers.
using FileOpener = std::function<LoadedFile(const std::string& path)>;

struct DefinitionsContext {
    NameTables& names;
    std::string& errors;  // what the run prints on standard error
    FileOpener open;
    int includeDepth = 0;   // how many #include files are open right now
    int filesIncluded = 0;  // how many #include files this run has read
};

struct KeywordEntry;

// A directive routine: the line's tokens after substitution, keyword first,
// and the keyword table in use (which #include passes on). It reports its
// own errors; the reader goes on with the next line whatever it does.
using KeywordHandler = void (*)(std::span<const std::string> tokens,
                                std::span<const KeywordEntry> table,
                                DefinitionsContext& context);

struct KeywordEntry {
    std::string_view keyword;
    KeywordHandler handler;
};
