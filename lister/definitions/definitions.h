#pragma once
// The definitions file reader: GAMEDEFS and the files it includes.
//
// A definitions file is read line by line. Each line is split into tokens
// (blanks separate them, "(" ... ")" keeps blanks inside one, "[" starts a
// comment), the first token that names a define is replaced by its value,
// and the first token picks the directive from the keyword table.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "lister/definitions/context.h"
#include "lister/definitions/tokenize.h"
#include "lister/names.h"

// Reads the definitions file at `path` (and what it includes) into the name
// tables. Never stops the lister: every fault becomes a line in `errors`.
void loadDefinitions(const std::string& path, DefinitionsContext& context);

// A line is read the way a 256-byte line buffer reads it: at most 255
// characters, up to and including a line feed. A longer line comes in
// pieces, each handled as a line of its own.
constexpr size_t lineBufferSize = 256;
constexpr size_t maxLineTokens = 128;
constexpr TokenSets lineTokenSets{"\t ", "\t ", "(", ")"};

// A file that includes itself, directly or through others, stops nesting
// here; and since every file may include several, the files one run reads
// are counted too, so that no set of files makes the reading go on for ever.
constexpr int maxIncludeDepth = 32;
constexpr int maxIncludedFiles = 256;

// Every directive in its "%" and "#" forms; both reach the same routine.
extern const std::array<KeywordEntry, 10> keywordTable;

// Reads the file at `path` with `table`, to its end or to the first line
// whose keyword is not in the table. A file that cannot be opened is
// reported the way perror reports it.
void readDefinitions(const std::string& path, std::span<const KeywordEntry> table,
                     DefinitionsContext& context);

// Replaces the first token (the keyword included) that equals a define name
// by the define's value, whole. At most one token of a line is replaced.
void substituteDefines(std::vector<std::string>& tokens, const NameTables& names);

// The value of the first define whose name equals `text` exactly, or null.
const std::string* findDefine(const NameTables& names, const std::string& text);

// #include path: reads another definitions file, then goes on with this one.
void handleInclude(std::span<const std::string> tokens, std::span<const KeywordEntry> table,
                   DefinitionsContext& context);
