// The naming directives: numbers, ranges, argument counts, action
// signatures and the define table.

#include <gtest/gtest.h>

#include "lister/definitions/definitions.h"
#include "tests/definitions/definitions_run.h"

namespace {

// One GAMEDEFS text with the names and messages it must leave. `what` also becomes the test's name
// through nameOf.
struct NamingCase {
    const char* what;
    std::string gamedefs;
    ExpectedNames expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamingCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NamingCase& c, std::ostream* out) { *out << c.what; }

// Numbers follow C notation: 0x10 is 16 and 010 is 8. In 08 the leading 0 selects octal and 8 is
// no octal digit, so reading stops after the 0 and the object gets number 0; 12ab gives 12 in the
// same way. A word has no digits at all and counts as 0, without a message. Out-of-range numbers
// do give a message, which names the directive with # even when the line used %.
const NamingCase namingCases[] = {
    {"hexadecimal number", "#object lamp 0x10\n#var score 0X1f\n", {{{31, "score"}}, {{16, "lamp"}}, ""}},
    {"octal number", "#object lamp 010\n", {{}, {{8, "lamp"}}, ""}},
    {"reading stops at a digit that does not belong", "#object lamp 08\n#var score 12ab\n",
     {{{12, "score"}}, {{0, "lamp"}}, ""}},
    {"word counts as zero", "#var score lamp\n", {{{0, "score"}}, {}, ""}},
    {"highest number", "#var score 255\n#object lamp +255\n", {{{255, "score"}}, {{255, "lamp"}}, ""}},
    {"var number out of range", "#var a 256\n#var b -1\n#var c 99999999999999999999999\n",
     {{}, {}, "#var can only take numbers 0 to 255\n#var can only take numbers 0 to 255\n"
              "#var can only take numbers 0 to 255\n"}},
    {"object number out of range", "#object a 256\n%object b -1\n",
     {{}, {}, "#object can only take numbers 0 to 255\n#object can only take numbers 0 to 255\n"}},
    {"later name replaces the earlier", "#object lamp 3\n#object lantern 3\n#var a 3\n#var b 3\n",
     {{{3, "b"}}, {{3, "lantern"}}, ""}},
    {"name with blanks in parentheses", "#object (brass lamp) 4\n#var score(x y)z 5\n",
     {{{5, "score(x y)z"}}, {{4, "(brass lamp)"}}, ""}},
    {"too few or too many arguments",
     "#object\n#object lamp\n#object lamp 5 lit\n#var score\n%var score 1 2\n#define X\n%define X 1 2\n",
     {{}, {}, "#object requires two arguments\n#object requires two arguments\n"
              "#object requires two arguments\n#var requires two arguments\n"
              "#var requires two arguments\n#define requires two arguments\n"
              "#define requires two arguments\n"}},
    {"trailing comment is no argument", "#object lamp 5 [lit]\n#var score 1[points]\n",
     {{{1, "score"}}, {{5, "lamp"}}, ""}},
};

class Naming : public testing::TestWithParam<NamingCase> {};

// expectNames goes through all 256 variables and objects, so a case also fails when a directive
// sets an entry it should have left alone.
TEST_P(Naming, NamesVariablesAndObjects)
{
    expectNames(readGamedefs(GetParam().gamedefs), GetParam().expected);
}

// Test names within a suite must be unique, and nameOf turns each character that is not a letter
// or digit into an underscore. Two descriptions that differ just in punctuation would therefore
// clash.
INSTANTIATE_TEST_SUITE_P(Directives, Naming, testing::ValuesIn(namingCases), nameOf<NamingCase>);

using Args = std::array<ArgType, actionArgSlots>;
constexpr ArgType none = ArgType::None;

// `code` is the single entry that may differ from an empty signature. Where `name` is nullopt no
// entry may be set at all, and the value of `code` then makes no difference.
struct ActionCase {
    const char* what;
    std::string gamedefs;
    int code;                         // the one code that may be set
    std::optional<std::string> name;  // its expected name
    Args args;                        // and argument types
    std::string errors;
};

void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.what; }

// A signature is one token up to its closing parenthesis, so blanks inside it do not split it, and
// "f(NUM 5" without the parenthesis swallows the code and leaves one argument. Types fill four
// slots from the left. The words after the fourth are not checked: a, b and c in the long case
// give no message. A bad type is reported but the name is still set, with the slots before it:
// f(NUM,bad,VAR) keeps NUM and drops VAR.
const ActionCase actionCases[] = {
    {"types", "#action give(NUM,OBJECT) 12\n", 12, "give", {ArgType::Num, ArgType::Object, none, none}, ""},
    {"blank after a comma", "#action give(VAR, MSGOFS) 12\n", 12, "give",
     {ArgType::Var, ArgType::MsgOfs, none, none}, ""},
    {"name alone", "#action look 3\n", 3, "look", {}, ""},
    {"empty parentheses", "%action look() 0x43\n", 67, "look", {}, ""},
    {"word as code is action zero", "#action look code\n", 0, "look", {}, ""},
    {"more than four types", "#action f(NUM,VAR,OBJECT,MSGOFS,NUM,VAR) 5\n", 5, "f",
     {ArgType::Num, ArgType::Var, ArgType::Object, ArgType::MsgOfs}, ""},
    {"more than sixteen pieces",
     "#action f(MSGOFS,OBJECT,VAR,NUM,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o) 5\n", 5, "f",
     {ArgType::MsgOfs, ArgType::Object, ArgType::Var, ArgType::Num}, ""},
    {"type words are case-sensitive", "#action f(num) 5\n", 5, "f", {},
     "Invalid action argument type num\n"},
    {"blank before a comma", "#action f(NUM ,VAR) 5\n", 5, "f", {},
     "Invalid action argument type NUM \n"},
    {"slots before a bad type are kept", "#action f(NUM,bad,VAR) 5\n", 5, "f",
     {ArgType::Num, none, none, none}, "Invalid action argument type bad\n"},
    {"redefinition replaces the whole signature",
     "#action f(NUM,VAR,OBJECT) 5\n#action g(MSGOFS) 5\n", 5, "g",
     {ArgType::MsgOfs, none, none, none}, ""},
    {"redefinition with a bad type leaves no stale slots",
     "#action f(NUM,VAR) 5\n#action g(bad) 5\n", 5, "g", {}, "Invalid action argument type bad\n"},
    {"code out of range", "#action f(NUM) 256\n#action g -1\n", 0, std::nullopt, {},
     "#action can only take numbers 0 to 255\n#action can only take numbers 0 to 255\n"},
    {"signature without a name", "#action look 5\n#action (,) 5\n#action () 6\n", 5, "look", {},
     "#action signature (,) has no action name\n#action signature () has no action name\n"},
    {"wrong argument count", "#action look\n#action look 1 2\n", 0, std::nullopt, {},
     "#action requires two arguments\n#action requires two arguments\n"},
    {"open parenthesis takes the code along", "#action f(NUM 5\n", 0, std::nullopt, {},
     "#action requires two arguments\n"},
    {"blank in a name", "#action (pick up)(OBJECT) 9\n", 9, "pick up", {ArgType::Object, none, none, none},
     ""},
};

class Action : public testing::TestWithParam<ActionCase> {};

// Walks all 256 codes, so it catches a signature stored under a wrong number as well as slots left
// over from an earlier definition.
TEST_P(Action, SetsOneSignature)
{
    const ActionCase& c = GetParam();
    DefinitionsRun run = readGamedefs(c.gamedefs);
    for (int code = 0; code < 256; ++code) {
        const ActionSignature& action = run.names.actions[code];
        EXPECT_EQ(action.name, code == c.code ? c.name : std::nullopt) << "code " << code;
        EXPECT_EQ(action.args, code == c.code ? c.args : Args{}) << "code " << code;
    }
    EXPECT_EQ(run.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Directives, Action, testing::ValuesIn(actionCases), nameOf<ActionCase>);

// Lines that fill the define table: N0 to N<count - 1>, with values V0...
std::string definesUpTo(size_t count)
{
    std::string lines;
    for (size_t n = 0; n < count; ++n) {
        lines += "#define N" + std::to_string(n) + " V" + std::to_string(n) + "\n";
    }
    return lines;
}

// N0 to N127 fill the table, so "extra" is refused and "#var extra" has one argument either way.
// N7 still works: "#var N7 7" becomes "#var V7 7" and names variable 7 "V7".
TEST(Defines, NewNameIsRefusedAfter128)
{
    DefinitionsRun run = readGamedefs(definesUpTo(maxDefines) + "#define extra 1\n#var extra\n#var N7 7\n");
    // ASSERT rather than EXPECT, because the loop below indexes up to maxDefines and must not run
    // on a shorter table.
    ASSERT_EQ(run.names.defines.size(), maxDefines);
    for (size_t n = 0; n < maxDefines; ++n) {
        EXPECT_EQ(run.names.defines[n].name, "N" + std::to_string(n));
        EXPECT_EQ(run.names.defines[n].value, "V" + std::to_string(n));
    }
    // The message has no line break of its own.
    expectNames(run, {{{7, "V7"}}, {}, "More than 128 defines#var requires two arguments\n"});
}

// N0 to N126 and DEF make 128 entries, so the table is full when "DEF N5 new" arrives. Written
// with a plain #define, N5 itself would be substituted and the line would try to define V5. In the
// last line N5 becomes "new", a word, which counts as number 0; hence object 0 is the lamp.
TEST(Defines, ExistingNameIsStillReplacedAfter128)
{
    // The keyword is the line's one substitution, so N5 is left for the
    // define to find.
    DefinitionsRun run = readGamedefs(definesUpTo(maxDefines - 1) + "#define DEF #define\n"
                                      "DEF N5 new\n#define brandnew 1\n#object lamp N5\n");
    ASSERT_EQ(run.names.defines.size(), maxDefines);
    EXPECT_EQ(run.names.defines[5].name, "N5");
    EXPECT_EQ(run.names.defines[5].value, "new");
    // The refused name must not be found later either, even though the message was given.
    EXPECT_EQ(findDefine(run.names, "brandnew"), nullptr);
    expectNames(run, {{}, {{0, "lamp"}}, "More than 128 defines"});
}

// The second line looks up A, gets A back and so finds the existing entry, which is why one entry
// remains and not two. With a value other than its own name, the same pair of lines would define a
// second name.
TEST(Defines, ReplacingADefineByItsOwnValue)
{
    // "A" is replaced by its value "A", which names the entry being replaced.
    DefinitionsRun run = readGamedefs("#define A A\n#define A B\n#var A 1\n");
    ASSERT_EQ(run.names.defines.size(), 1u);
    EXPECT_EQ(run.names.defines[0].value, "B");
    expectNames(run, {{{1, "B"}}, {}, ""});
}

}  // namespace
