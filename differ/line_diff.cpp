#include "differ/line_diff.h"

#include <cstddef>
#include <limits>

namespace {

using Index = std::ptrdiff_t;

// A text's change marks with one unchanged line on either side, so a scan
// for the end of a run stops without a bounds test: mark(i) is line i's.
struct ChangeMarks {
    std::vector<char> marks;
    explicit ChangeMarks(size_t lines) : marks(lines + 2, 0) {}
    char& operator[](Index line) { return marks[static_cast<size_t>(line + 1)]; }
};

struct Texts {
    std::span<const LineId> a;
    std::span<const LineId> b;
    ChangeMarks& deleted;
    ChangeMarks& inserted;
    // The furthest x reached on each diagonal k = x - y, forward and
    // backward, indexed from k + diagonalBias.
    std::vector<Index> forward;
    std::vector<Index> backward;
    Index diagonalBias = 0;

    LineId lineA(Index x) const { return a[static_cast<size_t>(x)]; }
    LineId lineB(Index y) const { return b[static_cast<size_t>(y)]; }
    Index& fd(Index k) { return forward[static_cast<size_t>(k + diagonalBias)]; }
    Index& bd(Index k) { return backward[static_cast<size_t>(k + diagonalBias)]; }
};

struct Midpoint {
    Index x = 0;
    Index y = 0;
};

constexpr Index unreachedForward = -1;
constexpr Index unreachedBackward = std::numeric_limits<Index>::max();

// Where a shortest edit script from (xoff, yoff) to (xlim, ylim) crosses
// its middle: the forward and backward searches go one edit further in
// turn until a path of one overlaps a path of the other on a diagonal.
// The two boxes have no common first or last line.
Midpoint middleSnake(Texts& t, Index xoff, Index xlim, Index yoff, Index ylim)
{
    const Index dmin = xoff - ylim;
    const Index dmax = xlim - yoff;
    const Index fmid = xoff - yoff;
    const Index bmid = xlim - ylim;
    const bool odd = ((fmid - bmid) & 1) != 0;
    Index fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
    t.fd(fmid) = xoff;
    t.bd(bmid) = xlim;
    for (;;) {
        if (fmin > dmin) {
            t.fd(--fmin - 1) = unreachedForward;
        } else {
            ++fmin;
        }
        if (fmax < dmax) {
            t.fd(++fmax + 1) = unreachedForward;
        } else {
            --fmax;
        }
        for (Index d = fmax; d >= fmin; d -= 2) {
            const Index low = t.fd(d - 1);
            const Index high = t.fd(d + 1);
            Index x = low < high ? high : low + 1;
            Index y = x - d;
            while (x < xlim && y < ylim && t.lineA(x) == t.lineB(y)) {
                ++x;
                ++y;
            }
            t.fd(d) = x;
            if (odd && bmin <= d && d <= bmax && t.bd(d) <= x) {
                return {x, y};
            }
        }
        if (bmin > dmin) {
            t.bd(--bmin - 1) = unreachedBackward;
        } else {
            ++bmin;
        }
        if (bmax < dmax) {
            t.bd(++bmax + 1) = unreachedBackward;
        } else {
            --bmax;
        }
        for (Index d = bmax; d >= bmin; d -= 2) {
            const Index low = t.bd(d - 1);
            const Index high = t.bd(d + 1);
            Index x = low < high ? low : high - 1;
            Index y = x - d;
            while (xoff < x && yoff < y && t.lineA(x - 1) == t.lineB(y - 1)) {
                --x;
                --y;
            }
            t.bd(d) = x;
            if (!odd && fmin <= d && d <= fmax && x <= t.fd(d)) {
                return {x, y};
            }
        }
    }
}

// Marks the lines a shortest script deletes from a[xoff, xlim) and inserts
// from b[yoff, ylim). Recursion halves the edit distance each time, so its
// depth grows with the logarithm of the changes.
void compareBoxes(Texts& t, Index xoff, Index xlim, Index yoff, Index ylim)
{
    while (xoff < xlim && yoff < ylim && t.lineA(xoff) == t.lineB(yoff)) {
        ++xoff;
        ++yoff;
    }
    while (xoff < xlim && yoff < ylim && t.lineA(xlim - 1) == t.lineB(ylim - 1)) {
        --xlim;
        --ylim;
    }
    if (xoff == xlim) {
        for (Index y = yoff; y < ylim; ++y) {
            t.inserted[y] = 1;
        }
        return;
    }
    if (yoff == ylim) {
        for (Index x = xoff; x < xlim; ++x) {
            t.deleted[x] = 1;
        }
        return;
    }
    const Midpoint middle = middleSnake(t, xoff, xlim, yoff, ylim);
    compareBoxes(t, xoff, middle.x, yoff, middle.y);
    compareBoxes(t, middle.x, xlim, middle.y, ylim);
}

// Slides each run of changed lines of one text as far back as the lines
// allow, merging it with runs before it, then as far forward, merging it
// with runs after it; then back again to the last place where it lies
// beside a run of changes in the other text, if there is one.
void shiftBoundaries(std::span<const LineId> lines, ChangeMarks& changed, ChangeMarks& otherChanged)
{
    const Index end = static_cast<Index>(lines.size());
    auto line = [&](Index i) { return lines[static_cast<size_t>(i)]; };
    Index i = 0;
    Index j = 0;
    for (;;) {
        while (i < end && !changed[i]) {
            while (otherChanged[j++]) {
            }
            ++i;
        }
        if (i == end) {
            return;
        }
        Index start = i;
        while (changed[++i]) {
        }
        while (otherChanged[j]) {
            ++j;
        }
        Index runLength = 0;
        Index corresponding = end;
        do {
            runLength = i - start;
            while (start > 0 && line(start - 1) == line(i - 1)) {
                changed[--start] = 1;
                changed[--i] = 0;
                while (changed[start - 1]) {
                    --start;
                }
                while (otherChanged[--j]) {
                }
            }
            corresponding = otherChanged[j - 1] ? i : end;
            while (i != end && line(start) == line(i)) {
                changed[start++] = 0;
                changed[i++] = 1;
                while (changed[i]) {
                    ++i;
                }
                while (otherChanged[++j]) {
                    corresponding = i;
                }
            }
        } while (runLength != i - start);
        while (corresponding < i) {
            changed[--start] = 1;
            changed[--i] = 0;
            while (otherChanged[--j]) {
            }
        }
    }
}

std::vector<bool> marksOf(ChangeMarks& marks, size_t lines)
{
    std::vector<bool> flags(lines);
    for (size_t line = 0; line < lines; ++line) {
        flags[line] = marks[static_cast<Index>(line)] != 0;
    }
    return flags;
}

}  // namespace

LineChanges compareLines(std::span<const LineId> oldLines, std::span<const LineId> newLines)
{
    ChangeMarks deleted(oldLines.size());
    ChangeMarks inserted(newLines.size());
    const size_t diagonals = oldLines.size() + newLines.size() + 3;
    Texts texts{oldLines, newLines, deleted, inserted, std::vector<Index>(diagonals),
                std::vector<Index>(diagonals), static_cast<Index>(newLines.size()) + 1};
    compareBoxes(texts, 0, static_cast<Index>(oldLines.size()), 0, static_cast<Index>(newLines.size()));
    shiftBoundaries(oldLines, deleted, inserted);
    shiftBoundaries(newLines, inserted, deleted);
    return {marksOf(deleted, oldLines.size()), marksOf(inserted, newLines.size())};
}
