#pragma once
// The lines one text deletes and the other inserts, by a shortest edit
// script: Myers' O(ND) difference algorithm in linear space (the middle
// snake found from both ends, each half solved again), as "An O(ND)
// Difference Algorithm and Its Variations" (1986) gives it. The runs of
// changed lines are then slid as GNU diff slides them, so that runs that
// can merge do, and a run that can sit beside a run of the other text does:
// the same lines read as changed as GNU `diff --minimal` shows. (Without
// --minimal, GNU diff first sets aside lines that are frequent or have no
// match, and may then pick another script, not always a shortest one.)

#include <cstdint>
#include <span>
#include <vector>

// Each line as a number: two lines are equal when their numbers are.
using LineId = uint32_t;

struct LineChanges {
    std::vector<bool> deleted;   // per line of the old text
    std::vector<bool> inserted;  // per line of the new text
};

LineChanges compareLines(std::span<const LineId> oldLines, std::span<const LineId> newLines);
