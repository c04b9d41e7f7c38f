// The line comparison on random texts: the lines it keeps pair up equal,
// and it changes no more of them than the longest common subsequence
// leaves (a shortest script); the diff's own form, colours included; and
// its hunks as records, each line numbered by its place in both texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "differ/line_diff.h"
#include "differ/unified_diff.h"

namespace {

// Checks the line comparison and the unified diff against answers the tests work out by other
// means. For compareLines, a plain table gives the number of lines a shortest script must keep.
// appendUnifiedDiff is held to exact strings on small texts; then the records from unifiedHunks
// are turned back into diff text, which must equal what appendUnifiedDiff prints for the same
// random pair. The generators have fixed seeds, so a failing round comes up again on the next run.
size_t longestCommonSubsequence(const std::vector<LineId>& a, const std::vector<LineId>& b)
{
    // table[i][j] is the answer for the first i lines of a and the first j of b. Row 0 and column
    // 0 stand for an empty side and stay 0, so the loops start at 1 and an empty input gives 0.
    std::vector<std::vector<size_t>> table(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            // Equal last lines extend the answer for both shorter prefixes; otherwise the better
            // result of dropping one of them counts. For 1 2 3 against 2 3 1, the last lines
            // differ, and the larger of 1 and 2 gives 2, for the kept 2 3.
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[a.size()][b.size()];
}

TEST(LineDiff, KeepsEqualLinesAndChangesAsFewAsAShortestScript)
{
    std::mt19937 random(42);
    for (int round = 0; round < 300; ++round) {
        // One to six distinct values: with one, all lines are equal, and with few, many scripts
        // tie for shortest. The lengths run from 0 to 49, so empty sides can come up too.
        const LineId distinct = 1 + random() % 6;
        std::vector<LineId> a(random() % 50);
        std::vector<LineId> b(random() % 50);
        for (LineId& line : a) {
            line = random() % distinct;
        }
        for (LineId& line : b) {
            line = random() % distinct;
        }
        const LineChanges changes = compareLines(a, b);
        // There is one flag for each line, indexed by its place in its own text; the loops below
        // rely on these sizes.
        ASSERT_EQ(changes.deleted.size(), a.size());
        ASSERT_EQ(changes.inserted.size(), b.size());
        std::vector<LineId> keptA;
        std::vector<LineId> keptB;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!changes.deleted[i]) {
                keptA.push_back(a[i]);
            }
        }
        for (size_t j = 0; j < b.size(); ++j) {
            if (!changes.inserted[j]) {
                keptB.push_back(b[j]);
            }
        }
        // Equal kept lines prove the script valid, but deleting and inserting everything would
        // pass this too. The count below rules that out: it must reach the longest common
        // subsequence.
        EXPECT_EQ(keptA, keptB) << "round " << round;
        EXPECT_EQ(keptA.size(), longestCommonSubsequence(a, b)) << "round " << round;
    }
}

TEST(UnifiedDiff, EqualTextsGiveNothing)
{
    // The text already there shows that the function appends, and that equal inputs add not even
    // the two header lines.
    std::string out = "before\n";
    EXPECT_FALSE(appendUnifiedDiff(out, "a\nb\n", "a\nb\n", {"old", "new"}, plainText));
    EXPECT_EQ(out, "before\n");
}

TEST(UnifiedDiff, ColoursEachKindOfLineAndEndsTheColourBeforeTheLineEnd)
{
    std::string out;
    EXPECT_TRUE(appendUnifiedDiff(out, "a\nb\n", "a\nc\n", {"old", "new"}, terminalColors));
    EXPECT_EQ(out,
              "\033[1m--- old\033[m\n"
              "\033[1m+++ new\033[m\n"
              "\033[36m@@ -1,2 +1,2 @@\033[m\n"
              " a\n"
              "\033[31m-b\033[m\n"
              "\033[32m+c\033[m\n");
}

TEST(UnifiedDiff, ContextOfOtherWidths)
{
    std::string out;
    appendUnifiedDiff(out, "1\n2\n3\n4\n5\n", "1\n2\nx\n4\n5\n", {"old", "new"}, plainText, 1);
    EXPECT_EQ(out, "--- old\n+++ new\n@@ -2,3 +2,3 @@\n 2\n-3\n+x\n 4\n");
    // Needed because each call appends to what the string already holds.
    out.clear();
    // With no context the hunk is one line on each side, and a count of 1 is left out of the
    // range: 2, not 2,1.
    appendUnifiedDiff(out, "1\n2\n3\n", "1\nx\n3\n", {"old", "new"}, plainText, 0);
    EXPECT_EQ(out, "--- old\n+++ new\n@@ -2 +2 @@\n-2\n+x\n");
}

// Random texts of few distinct lines, so hunks of every shape come up:
// each hunk line is the line of its number in its texts, the kept lines in
// both, and a hunk's ranges are those diff prints for it.
TEST(UnifiedHunks, NumberEachLineByItsPlaceInBothTexts)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> oldLines(random() % 30);
        std::vector<std::string> newLines(random() % 30);
        std::string oldText;
        std::string newText;
        // The pairs hold pointers because the loop works on copies of them; through the pointers,
        // the lines and texts declared above are the ones filled.
        for (auto [lines, text] : {std::pair{&oldLines, &oldText}, std::pair{&newLines, &newText}}) {
            for (std::string& line : *lines) {
                // Each line keeps its newline, as the text of a hunk line does, so the two can be
                // compared directly.
                line = std::string(1, static_cast<char>('a' + random() % 4)) + "\n";
                *text += line;
            }
        }
        std::string printed;
        appendUnifiedDiff(printed, oldText, newText, {"a", "b"}, plainText);
        std::string fromHunks;
        for (const DiffHunk& hunk : unifiedHunks(oldText, newText)) {
            fromHunks += "@@ -" + hunkRangeText(hunk.oldStart, hunk.oldCount) + " +" +
                         hunkRangeText(hunk.newStart, hunk.newCount) + " @@\n";
            size_t oldSeen = 0;
            size_t newSeen = 0;
            for (const HunkLine& line : hunk.lines) {
                // Number 0 means that the line is not in that text: an added line has no old
                // number, a removed one no new number, and a kept line has both.
                ASSERT_EQ(line.oldLine != 0, line.kind != HunkLineKind::Added) << "round " << round;
                ASSERT_EQ(line.newLine != 0, line.kind != HunkLineKind::Removed) << "round " << round;
                if (line.oldLine != 0) {
                    ASSERT_LE(line.oldLine, oldLines.size());
                    EXPECT_EQ(oldLines[line.oldLine - 1], line.text) << "round " << round;
                    EXPECT_EQ(line.oldLine, hunk.oldStart + 1 + oldSeen++) << "round " << round;
                }
                if (line.newLine != 0) {
                    ASSERT_LE(line.newLine, newLines.size());
                    EXPECT_EQ(newLines[line.newLine - 1], line.text) << "round " << round;
                    EXPECT_EQ(line.newLine, hunk.newStart + 1 + newSeen++) << "round " << round;
                }
                // Indexed by the value of HunkLineKind, so the marks must stay in the order of its
                // enumerators.
                constexpr char marks[] = {' ', '-', '+'};
                fromHunks += marks[static_cast<size_t>(line.kind)];
                fromHunks += line.text;
            }
            EXPECT_EQ(oldSeen, hunk.oldCount) << "round " << round;
            EXPECT_EQ(newSeen, hunk.newCount) << "round " << round;
        }
        // Drops the two header lines, which the records do not carry. Equal texts print nothing,
        // and there find would return npos and substr would throw, so the empty case is kept
        // apart.
        const std::string body = printed.empty() ? printed : printed.substr(printed.find("@@"));
        EXPECT_EQ(fromHunks, body) << "round " << round;
    }
}

}  // namespace
