/*
 * Runs the tokenizer directly, without a definitions file, in the two ways the reader uses it.
 * lineTokenSets splits a whole line into keyword and arguments, and signatureTokenSets splits one
 * such argument, an action signature, into its name and type words. A table of cases covers each,
 * and the tests at the end cover the limit on the number of tokens.
 */
#include "lister/definitions/tokenize.h"

#include <gtest/gtest.h>

#include "lister/definitions/definitions.h"
#include "lister/definitions/directives.h"
#include "tests/definitions/definitions_run.h"

namespace {

using Tokens = std::vector<std::string>;

// Shared by both suites below; the token sets and the limit come from the test that runs the case.
struct TokenizeCase {
    const char* what;
    std::string text;
    Tokens expected;
};

void PrintTo(const TokenizeCase& c, std::ostream* out) { *out << c.what; }

// std::string literals with an embedded zero byte.
using namespace std::string_literals;

// Inside parentheses just a closing parenthesis or a zero byte ends the group; blanks, brackets
// and line ends are ordinary characters there. Groups are not counted: in "a(b(c d)e f)g h" the
// first closing parenthesis ends the group, so the blank after e splits the token.
const TokenizeCase lineCases[] = {
    {"empty", "", {}},
    {"blanks only", " \t  \t\n", {}},
    {"comment line", "[ a remark\n", {}},
    {"indented comment", "  \t[#var lamp 3\n", {}},
    {"directive", "#object lamp 5\n", {"#object", "lamp", "5"}},
    {"tabs and runs of blanks", "#var\t\tlamp  \t 5", {"#var", "lamp", "5"}},
    {"comment after a blank", "#object lamp 5 [the brass lamp]\n", {"#object", "lamp", "5"}},
    {"comment right after a token", "5[x]", {"5"}},
    {"carriage return ends the line", "#var a 1\r junk", {"#var", "a", "1"}},
    {"line feed ends the line", "#var a\n1", {"#var", "a"}},
    {"group keeps blanks", "#action give(NUM, OBJECT) 12\n",
     {"#action", "give(NUM, OBJECT)", "12"}},
    {"group keeps a bracket", "#object (lamp [lit]) 4", {"#object", "(lamp [lit])", "4"}},
    {"token goes on after the group", "a(b c)d e", {"a(b c)d", "e"}},
    {"group does not nest", "a(b(c d)e f)g h", {"a(b(c d)e", "f)g", "h"}},
    {"open group takes the rest of the line", "#action give(NUM, \n", {"#action", "give(NUM, \n"}},
    {"open group takes a following line feed and more", "(a\nb\rc[d", {"(a\nb\rc[d"}},
    {"zero byte ends a token", "#var lamp\0 3\n"s, {"#var", "lamp"}},
    {"zero byte ends a group", "f(a\0b) 3"s, {"f(a"}},
};

class LineTokens : public testing::TestWithParam<TokenizeCase> {};

TEST_P(LineTokens, SplitsAsTheReaderDoes)
{
    EXPECT_EQ(tokenize(GetParam().text, lineTokenSets, maxLineTokens), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tokenize, LineTokens, testing::ValuesIn(lineCases),
                         nameOf<TokenizeCase>);

// Blanks are passed over before a piece but belong to it once it has begun, so "NUM ," yields "NUM
// " with its blank. Separators in a row give no empty pieces.
const TokenizeCase signatureCases[] = {
    {"name alone", "look", {"look"}},
    {"empty parentheses", "look()", {"look"}},
    {"types", "give(NUM,OBJECT)", {"give", "NUM", "OBJECT"}},
    {"blank after a comma is passed over", "give(NUM, \tOBJECT)", {"give", "NUM", "OBJECT"}},
    {"blank before a comma stays", "give(NUM ,OBJECT)", {"give", "NUM ", "OBJECT"}},
    {"blank inside a name stays", "pick up(NUM)", {"pick up", "NUM"}},
    {"commas and parentheses only separate", "(,give,,(NUM)))", {"give", "NUM"}},
    {"nothing but separators", " (,) ,", {}},
    {"bracket ends the signature", "give(NUM,[OBJECT)", {"give", "NUM"}},
    {"line feed ends the signature", "give(NUM,\nOBJECT)", {"give", "NUM"}},
};

class SignaturePieces : public testing::TestWithParam<TokenizeCase> {};

TEST_P(SignaturePieces, SplitsAsTheActionDirectiveDoes)
{
    EXPECT_EQ(tokenize(GetParam().text, signatureTokenSets, maxSignaturePieces),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tokenize, SignaturePieces, testing::ValuesIn(signatureCases),
                         nameOf<TokenizeCase>);

// Builds a name and 19 types, 20 pieces in all, while `expected` stops growing at the limit.
// Pieces beyond it are dropped, not joined to the last one.
TEST(Tokenize, NoTokenStartsPastTheLimit)
{
    std::string signature = "f(";
    Tokens expected = {"f"};
    for (int piece = 1; piece < 20; ++piece) {
        signature += "T" + std::to_string(piece) + ",";
        if (expected.size() < maxSignaturePieces) {
            expected.push_back("T" + std::to_string(piece));
        }
    }
    signature += ")";
    EXPECT_EQ(tokenize(signature, signatureTokenSets, maxSignaturePieces), expected);
    // The token in progress at the limit is completed whole.
    EXPECT_EQ(tokenize("ab cd ef", lineTokenSets, 2), (Tokens{"ab", "cd"}));
    // The limit is not applied inside a token, so a group with a blank in it is also kept whole.
    EXPECT_EQ(tokenize("ab cd(x y) ef", lineTokenSets, 2), (Tokens{"ab", "cd(x y)"}));
}

TEST(Tokenize, LongestLineFitsTheTokenLimit)
{
    // 255 characters hold at most 128 one-character tokens.
    std::string line;
    for (size_t token = 0; token < maxLineTokens; ++token) {
        line += token == 0 ? "x" : " x";
    }
    // Ties the two constants together: n one-character tokens need n - 1 blanks, so 128 take 2 *
    // 128 - 1 = 255 characters. Changing one constant without the other fails here.
    ASSERT_EQ(line.size(), lineBufferSize - 1);
    EXPECT_EQ(tokenize(line, lineTokenSets, maxLineTokens), Tokens(maxLineTokens, "x"));
}

}  // namespace
