#pragma once
// Two texts compared line by line and the difference written as `diff -u`
// writes it with two --label options: the ---/+++ lines with the labels,
// then hunks of changed lines with `context` unchanged lines around them,
// runs closer than twice that joined in one hunk, "@@ -l,s +l,s @@" headers
// (",1" left out, an empty range numbered by the line before it), and
// "\ No newline at end of file" after a last line that has no line end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "differ/palette.h"

struct DiffLabels {
    std::string_view oldLabel;
    std::string_view newLabel;
};

constexpr size_t defaultContextLines = 3;

// The hunks themselves, for a reader that shows them otherwise. Line
// numbers count from 1; a line only one text has numbers 0 in the other.
// The texts' lines are referred to, not copied.
enum class HunkLineKind { Same, Removed, Added };

struct HunkLine {
    HunkLineKind kind = HunkLineKind::Same;
    std::string_view text;  // with its line end, when it has one
    size_t oldLine = 0;
    size_t newLine = 0;
};

struct DiffHunk {
    size_t oldStart = 0;  // the index of its first line in each text, from 0
    size_t oldCount = 0;
    size_t newStart = 0;
    size_t newCount = 0;
    std::vector<HunkLine> lines;
};

// Empty when the texts are equal.
std::vector<DiffHunk> unifiedHunks(std::string_view oldText, std::string_view newText,
                                   size_t context = defaultContextLines);

// diff's range of a hunk's side: "first,count", "first" for one line, and
// for none the line before it with ",0".
std::string hunkRangeText(size_t start, size_t count);

// Appends the difference to `out`; nothing when the texts are equal.
// Returns whether they differ.
bool appendUnifiedDiff(std::string& out, std::string_view oldText, std::string_view newText,
                       const DiffLabels& labels, const Palette& palette, size_t context = defaultContextLines);
