// The unified diff held against GNU diff's own: each pair of texts is
// written to two files, `diff -u` with two labels runs on them, and its
// output must be ours byte for byte.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "differ/unified_diff.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

struct TextPair {
    const char* what;
    std::string oldText;
    std::string newText;
};

// By default GNU diff first sets aside lines that are frequent or have no
// match on the other side, which may pick another script, not always a
// shortest one; --minimal asks it for a shortest script, as ours is.
enum class GnuSearch { Default, Minimal };

std::string numbered(int from, int to)
{
    std::string text;
    for (int line = from; line <= to; ++line) {
        text += "line " + std::to_string(line) + "\n";
    }
    return text;
}

std::string gnuDiff(const TempDir& dir, const TextPair& pair, GnuSearch search)
{
    dir.write("old", pair.oldText);
    dir.write("new", pair.newText);
    std::vector<std::string> arguments = {"-u", "--label", "old", "--label", "new", "old", "new"};
    if (search == GnuSearch::Minimal) {
        arguments.insert(arguments.begin(), "--minimal");
    }
    RunResult run = runProgram(DIFF_PATH, arguments, dir.path());
    EXPECT_EQ(run.status, pair.oldText == pair.newText ? 0 : 1) << pair.what << run.err;
    return run.out;
}

std::string ourDiff(const TextPair& pair)
{
    std::string out;
    appendUnifiedDiff(out, pair.oldText, pair.newText, {"old", "new"}, plainText);
    return out;
}

void expectAsGnu(const std::vector<TextPair>& pairs, GnuSearch search)
{
    TempDir dir;
    for (const TextPair& pair : pairs) {
        EXPECT_EQ(ourDiff(pair), gnuDiff(dir, pair, search)) << pair.what;
    }
}

TEST(GnuDiff, TableOfCases)
{
    const std::string twenty = numbered(1, 20);
    expectAsGnu({
        {"the same text", twenty, twenty},
        {"both empty", "", ""},
        {"old empty", "", "a\nb\n"},
        {"new empty", "a\nb\n", ""},
        {"one line changed in the middle", twenty, numbered(1, 9) + "ten\n" + numbered(11, 20)},
        {"first line changed", twenty, "one\n" + numbered(2, 20)},
        {"last line changed", twenty, numbered(1, 19) + "twenty\n"},
        {"lines inserted", twenty, numbered(1, 5) + "new a\nnew b\n" + numbered(6, 20)},
        {"lines deleted", twenty, numbered(1, 5) + numbered(9, 20)},
        {"changes six lines apart share a hunk", twenty,
         numbered(1, 3) + "x\n" + numbered(5, 10) + "y\n" + numbered(12, 20)},
        {"changes seven lines apart make two hunks", twenty,
         numbered(1, 3) + "x\n" + numbered(5, 11) + "y\n" + numbered(13, 20)},
        {"no line end at the old end", "a\nb\nc", "a\nb\nc\n"},
        {"no line end at the new end", "a\nb\nc\n", "a\nb\nc"},
        {"no line end on either side", "a\nb\nc", "a\nb\nd"},
        {"repeated lines", "a\nb\na\nb\na\n", "a\nb\na\n"},
        {"a run that slides", "x\na\nb\na\nb\ny\n", "x\na\nb\ny\n"},
        {"a block moved", twenty, numbered(11, 20) + numbered(1, 10)},
        {"blank lines", "\n\n\na\n\n\n", "\n\na\n\n\n\n"},
        {"every line replaced", "a\nb\nc\n", "d\ne\nf\n"},
    },
                GnuSearch::Default);
}

// Texts of few distinct lines, where many scripts are equally short and
// only the same choice among them (the same middle snakes, the same runs
// slid the same way) gives the same output.
TEST(GnuDiff, RandomTextsOfFewDistinctLines)
{
    std::mt19937 random(1986);
    auto text = [&random](size_t lines) {
        std::string made;
        for (size_t line = 0; line < lines; ++line) {
            made += static_cast<char>('a' + random() % 4);
            made += '\n';
        }
        return made;
    };
    std::vector<TextPair> pairs;
    for (int pair = 0; pair < 100; ++pair) {
        pairs.push_back({"random pair", text(random() % 40), text(random() % 40)});
    }
    expectAsGnu(pairs, GnuSearch::Minimal);
}

}  // namespace
