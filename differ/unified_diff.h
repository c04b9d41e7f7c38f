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

#include "differ/palette.h"

struct DiffLabels {
    std::string_view oldLabel;
    std::string_view newLabel;
};

constexpr size_t defaultContextLines = 3;

// Appends the difference to `out`; nothing when the texts are equal.
// Returns whether they differ.
bool appendUnifiedDiff(std::string& out, std::string_view oldText, std::string_view newText,
                       const DiffLabels& labels, const Palette& palette, size_t context = defaultContextLines);
