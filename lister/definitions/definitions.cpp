/*
 * Reads a definitions file line by line and hands each line to the routine its first token picks
 * from the table. handleInclude is one of those routines and calls readDefinitions again, so
 * included files are read in place, in the middle of the including one. All of them share one
 * context: a define made in an included file holds for the lines that follow in the including
 * file, and the include counters cover the whole run.
 */
#include "lister/definitions/definitions.h"

#include "common/report.h"
#include "lister/definitions/directives.h"

const std::array<KeywordEntry, 10> keywordTable{{
    {"%define", handleDefine},
    {"#define", handleDefine},
    {"%include", handleInclude},
    {"#include", handleInclude},
    {"%action", handleAction},
    {"#action", handleAction},
    {"%var", handleVar},
    {"#var", handleVar},
    {"%object", handleObject},
    {"#object", handleObject},
}};

void loadDefinitions(const std::string& path, DefinitionsContext& context)
{
    readDefinitions(path, keywordTable, context);
}

namespace {

// The next line as a 256-byte line buffer holds it: up to and including a
// line feed, at most lineBufferSize - 1 characters. `pos` moves past it.
std::string_view nextLine(std::string_view text, size_t& pos)
{
    // A line of 300 characters and a line feed comes as 255 characters, then as 45 with the line
    // feed.
    std::string_view line = text.substr(pos, lineBufferSize - 1);
    size_t lineFeed = line.find('\n');
    if (lineFeed != std::string_view::npos) {
        line = line.substr(0, lineFeed + 1);
    }
    // Moves by the length before the cut at a zero byte, so what follows that byte is dropped with
    // its line: "ab", a zero byte, "cd" and a line feed give "ab" and move 6. While text is left
    // this is at least 1, so the reading loop ends.
    pos += line.size();
    // The line is a C string: a zero byte ends it.
    return line.substr(0, line.find('\0'));
}

// Hands one line to its directive. False when the keyword is unknown.
bool handleLine(std::string_view line, std::span<const KeywordEntry> table,
                DefinitionsContext& context)
{
    std::vector<std::string> tokens = tokenize(line, lineTokenSets, maxLineTokens);
    if (tokens.empty()) {
        return true;  // empty, blank or a comment
    }
    // Done before the lookup, so a define can stand for a keyword too. After "#define LAMP 12",
    // the line "#object lamp LAMP" reaches its routine with "12" as the last token.
    substituteDefines(tokens, context.names);
    for (const KeywordEntry& entry : table) {
        if (entry.keyword == tokens.front()) {
            entry.handler(tokens, table, context);
            // True even when the routine reported an error: only an unknown keyword ends the file.
            return true;
        }
    }
    context.errors += "Unknown keyword: " + tokens.front() + "\n";
    return false;
}

}  // namespace

void readDefinitions(const std::string& path, std::span<const KeywordEntry> table,
                     DefinitionsContext& context)
{
    LoadedFile file = context.open(path);
    switch (file.error) {
    case LoadError::None:
        break;
    case LoadError::ShortRead:  // a failed read is not reported; nothing arrived
        return;
    case LoadError::Open:
    case LoadError::Size:
    case LoadError::Memory:
    case LoadError::Read:
    case LoadError::TooLarge:
        context.errors += loadFailureLine(path, file);
        return;
    }
    // A view into the loaded bytes, so `file` has to outlive the loop.
    std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    size_t pos = 0;
    while (pos < text.size()) {
        if (!handleLine(nextLine(text, pos), table, context)) {
            // Ends this file alone; a file that included it goes on with its next line.
            return;  // the rest of this file is not read
        }
    }
}

void substituteDefines(std::vector<std::string>& tokens, const NameTables& names)
{
    for (std::string& token : tokens) {
        if (const std::string* value = findDefine(names, token)) {
            // The value is not looked up again: with A defined as B and B as 3, the token A
            // becomes B.
            token = *value;
            return;
        }
    }
}

const std::string* findDefine(const NameTables& names, const std::string& text)
{
    for (const DefineEntry& entry : names.defines) {
        if (entry.name == text) {
            // Points into the defines list, so it holds only until the list next changes.
            return &entry.value;
        }
    }
    return nullptr;
}

void handleInclude(std::span<const std::string> tokens, std::span<const KeywordEntry> table,
                   DefinitionsContext& context)
{
    if (tokens.size() != 2) {
        context.errors += "#include requires one argument\n";
        return;
    }
    const std::string& path = tokens[1];
    // The depth is 0 in the file the run starts with, so 32 includes can nest and the next is
    // refused. Both limits are tested before either counter rises.
    if (context.includeDepth == maxIncludeDepth) {
        context.errors += "#include " + path + ": includes nest more than " +
                          std::to_string(maxIncludeDepth) + " deep, file not read\n";
        return;
    }
    if (context.filesIncluded == maxIncludedFiles) {
        context.errors += "#include " + path + ": more than " +
                          std::to_string(maxIncludedFiles) + " files included, file not read\n";
        return;
    }
    ++context.filesIncluded;
    ++context.includeDepth;
    readDefinitions(path, table, context);
    // Only the depth goes back down; filesIncluded keeps counting, files that failed to open among
    // them.
    --context.includeDepth;
}
