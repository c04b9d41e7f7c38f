// Reading a definitions file: lines, comments, substitution, keywords and
// includes, over files held in memory.

#include <gtest/gtest.h>

#include "lister/definitions/definitions.h"
#include "tests/definitions/definitions_run.h"

namespace {

using namespace std::string_literals;

// `files` needs a "GAMEDEFS" entry, because reading starts there; the other paths are reached
// through includes.
struct ReaderCase {
    const char* what;
    std::map<std::string, std::string> files;
    ExpectedNames expected;
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.what; }

// A line of exactly `length` characters, line feed included, made of
// `head`, filler and `tail`.
std::string lineOf(size_t length, const std::string& head, const std::string& tail)
{
    // `length` must be at least the sizes of `head` and `tail` together, as the subtraction is
    // unsigned. For 255 with "#var " and " 3\n" the filler is 255 - 5 - 3 = 247 characters.
    return head + std::string(length - head.size() - tail.size(), 'x') + tail;
}

// Texts with a zero byte need the s suffix; a plain literal would be cut at the zero when
// converted to std::string. In the case of a longer line, the first 255 characters hold a keyword
// and one argument, and the "3" left over is read as a line of its own, hence two messages. In
// "#var A B" with A as 7 and B as 8, substitution stops after A, so the line is "#var 7 B"; the
// word B counts as 0 and variable 0 is named "7".
const ReaderCase readerCases[] = {
    {"directives and both keyword forms",
     {{"GAMEDEFS", "#var score 3\n%var lives 4\n#object lamp 5\n%object rope 6\n"}},
     {{{3, "score"}, {4, "lives"}}, {{5, "lamp"}, {6, "rope"}}, ""}},
    {"blank, empty and comment lines are skipped",
     {{"GAMEDEFS", "\n   \t\n[ objects\n  [#var no 1\n#object lamp 5 [the lamp]\n"}},
     {{}, {{5, "lamp"}}, ""}},
    {"last line without a line feed", {{"GAMEDEFS", "#var a 1\n#var b 2"}}, {{{1, "a"}, {2, "b"}}, {}, ""}},
    {"carriage returns end lines", {{"GAMEDEFS", "#var a 1\r\n#var b 2\r\n"}}, {{{1, "a"}, {2, "b"}}, {}, ""}},
    {"line of 255 characters is one line",
     {{"GAMEDEFS", lineOf(255, "#var ", " 3\n") + "#var b 4\n"}},
     {{{3, std::string(247, 'x')}, {4, "b"}}, {}, ""}},
    {"longer line is read in pieces of 255",
     {{"GAMEDEFS", lineOf(255, "#var ", " ") + "3\n"}},
     {{}, {}, "#var requires two arguments\nUnknown keyword: 3\n"}},
    {"second piece of a long comment is a directive line",
     {{"GAMEDEFS", lineOf(255, "[", "") + "#object lamp 5 [the lamp]\n#var after 1\n"}},
     {{{1, "after"}}, {{5, "lamp"}}, ""}},
    {"zero byte ends the line", {{"GAMEDEFS", "#var a 1\0 #var b 2\n#var c 3\n"s}},
     {{{1, "a"}, {3, "c"}}, {}, ""}},
    {"zero byte at the start hides the whole line", {{"GAMEDEFS", "\0#var a 1\n#var c 3"s}},
     {{{3, "c"}}, {}, ""}},
    {"unknown keyword stops the file",
     {{"GAMEDEFS", "#var a 1\n#Object lamp 5\n#var b 2\n"}},
     {{{1, "a"}}, {}, "Unknown keyword: #Object\n"}},
    {"define replaces the keyword", {{"GAMEDEFS", "#define OBJ #object\nOBJ lamp 5\n"}},
     {{}, {{5, "lamp"}}, ""}},
    {"only the first defined token is replaced",
     {{"GAMEDEFS", "#define A 7\n#define B 8\n#var A B\n"}},
     {{{0, "7"}}, {}, ""}},
    {"replaced keyword keeps the other tokens as written",
     {{"GAMEDEFS", "#define V #var\n#define lamp 9\nV lamp 3\n"}},
     {{{3, "lamp"}}, {}, ""}},
    {"value is used whole and not substituted again",
     {{"GAMEDEFS", "#define G (brass lamp)\n#define A B\n#define B C\n#object G 1\n#object A 2\n"}},
     {{}, {{1, "(brass lamp)"}, {2, "B"}}, ""}},
    {"substituted keyword that is not in the table stops the file",
     {{"GAMEDEFS", "#define V #Var\nV a 1\n#var b 2\n"}},
     {{}, {}, "Unknown keyword: #Var\n"}},
    {"include reads the other file in place",
     {{"GAMEDEFS", "#var before 1\n#include defs/objects\n#var after 2\n"},
      {"defs/objects", "#object lamp 5\n"}},
     {{{1, "before"}, {2, "after"}}, {{5, "lamp"}}, ""}},
    {"include path is not relative to the including file",
     {{"GAMEDEFS", "%include defs/a\n"}, {"defs/a", "#include b\n"}, {"b", "#var inb 1\n"}},
     {{{1, "inb"}}, {}, ""}},
    {"defines cross includes both ways",
     {{"GAMEDEFS", "#define LAMP 5\n#include more\n#object lamp LAMP\n#var rope ROPE\n"},
      {"more", "#object lantern LAMP\n#define ROPE 6\n"}},
     {{{6, "rope"}}, {{5, "lamp"}}, ""}},
    {"include of a missing file", {{"GAMEDEFS", "#include nothere\n#var after 1\n"}},
     {{{1, "after"}}, {}, "nothere: No such file or directory\n"}},
    {"include path comes after substitution",
     {{"GAMEDEFS", "#define OBJS defs/objects\n#include OBJS\n"}, {"defs/objects", "#object lamp 5\n"}},
     {{}, {{5, "lamp"}}, ""}},
    {"include without or with two paths",
     {{"GAMEDEFS", "#include\n#include a b\n#var after 1\n"}, {"a", "#var a 2\n"}},
     {{{1, "after"}}, {}, "#include requires one argument\n#include requires one argument\n"}},
    {"unknown keyword stops only the included file",
     {{"GAMEDEFS", "#include more\n#var after 2\n"},
      {"more", "#var inside 1\nbogus x\n#var skipped 3\n"}},
     {{{1, "inside"}, {2, "after"}}, {}, "Unknown keyword: bogus\n"}},
};

class Reader : public testing::TestWithParam<ReaderCase> {};

// Sets the file map directly instead of calling readGamedefs, since a case may hold several files.
TEST_P(Reader, FillsTheTablesAndReports)
{
    DefinitionsRun run;
    run.files = GetParam().files;
    run.read();
    expectNames(run, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Definitions, Reader, testing::ValuesIn(readerCases), nameOf<ReaderCase>);

// expectNames covers variables, objects and messages but neither defines nor actions, so those two
// are checked here by hand.
TEST(Definitions, MissingFileIsOneLineAndEmptyTables)
{
    DefinitionsRun run;
    run.read();
    expectNames(run, {{}, {}, "GAMEDEFS: No such file or directory\n"});
    EXPECT_TRUE(run.names.defines.empty());
    for (const ActionSignature& action : run.names.actions) {
        EXPECT_FALSE(action.name.has_value());
    }
}

// In the second line X is already defined and is replaced first, so it reads "#define 1 2" and X
// keeps its value. "#var X 5" then becomes "#var 1 5"; the 1 is not substituted again, so variable
// 5 is named "1" and not "2".
TEST(Definitions, SecondDefineOfANameDefinesItsValue)
{
    DefinitionsRun run = readGamedefs("#define X 1\n#define X 2\n#var X 5\n");
    ASSERT_EQ(run.names.defines.size(), 2u);
    EXPECT_EQ(run.names.defines[0].name, "X");
    EXPECT_EQ(run.names.defines[0].value, "1");
    EXPECT_EQ(run.names.defines[1].name, "1");
    EXPECT_EQ(run.names.defines[1].value, "2");
    expectNames(run, {{{5, "1"}}, {}, ""});
}

// The 1 is GAMEDEFS itself, opened before any include. The include past the limit is refused
// without opening the file, and since just the deepest level meets it, the message comes once.
// Each level then goes on with its next line.
TEST(Definitions, FileThatIncludesItselfStopsNesting)
{
    DefinitionsRun run = readGamedefs("#include GAMEDEFS\n#var after 1\n");
    EXPECT_EQ(run.opens, 1 + maxIncludeDepth);
    expectNames(run, {{{1, "after"}}, {}, "#include GAMEDEFS: includes nest more than 32 deep, file not read\n"});
}

// The depth counts along the chain of includes, whichever files they name. Odd levels are a and
// even levels b, so b at level 32 is the one whose "#include a" is refused, and the message names
// a.
TEST(Definitions, CycleThroughAnotherFileStopsNesting)
{
    DefinitionsRun run;
    run.files = {{"GAMEDEFS", "#include a\n"}, {"a", "#include b\n#var ina 1\n"}, {"b", "#include a\n#var inb 2\n"}};
    run.read();
    EXPECT_EQ(run.opens, 1 + maxIncludeDepth);
    expectNames(run, {{{1, "ina"}, {2, "inb"}}, {}, "#include a: includes nest more than 32 deep, file not read\n"});
}

// Every file read here asks for two more, so a limit on the total is needed besides the depth. The
// run gives many messages, about depth as well as about the total, so the test searches for one
// instead of comparing the whole text.
TEST(Definitions, FilesThatIncludeEachOtherOftenStillEnd)
{
    // Two includes per file would read 2^32 files if only the depth counted.
    DefinitionsRun run = readGamedefs("#include GAMEDEFS\n#include GAMEDEFS\n#var after 1\n");
    EXPECT_EQ(run.opens, 1 + maxIncludedFiles);
    EXPECT_EQ(run.names.varNames[1], "after");
    EXPECT_NE(run.errors.find("#include GAMEDEFS: more than 256 files included, file not read\n"),
              std::string::npos);
}

}  // namespace
