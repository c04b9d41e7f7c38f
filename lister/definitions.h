#pragma once
// The definitions file reader: GAMEDEFS and the files it includes.

#include <functional>
#include <string>

#include "common/file_io.h"
#include "lister/names.h"

// How the reader gets a file's bytes: loadFile for the real run, an
// in-memory map in tests and fuzzers.
using FileOpener = std::function<LoadedFile(const std::string& path)>;

// Everything a definitions run reads and writes besides the file itself.
struct DefinitionsContext {
    NameTables& names;
    std::string& errors;  // what the run prints on standard error
    FileOpener open;
};

// Reads the definitions file at `path` (and what it includes) into the name
// tables. Never stops the lister: every fault becomes a line in `errors`.
void loadDefinitions(const std::string& path, DefinitionsContext& context);
