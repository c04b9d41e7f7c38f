/*
 * Half-open byte ranges with the tests and cuts made on them; a range whose end lies before its
 * begin counts as empty.
 */
#pragma once
// A run of bytes of the image, from `begin` up to, not including, `end`.

#include <algorithm>
#include <cstddef>

struct ByteRange {
    size_t begin = 0;
    size_t end = 0;

    size_t length() const { return end > begin ? end - begin : 0; }
    bool empty() const { return end <= begin; }
    bool contains(size_t offset) const { return begin <= offset && offset < end; }
    // Ranges that merely touch do not overlap: 0 to 512 and 512 to 1024 share no byte.
    bool overlaps(const ByteRange& other) const { return begin < other.end && other.begin < end && !empty(); }
    ByteRange clippedTo(size_t limit) const { return {std::min(begin, limit), std::min(end, limit)}; }
};

// Ranges with no common byte give 0 to 0, wherever they lay.
inline ByteRange intersection(const ByteRange& a, const ByteRange& b)
{
    ByteRange both{std::max(a.begin, b.begin), std::min(a.end, b.end)};
    return both.empty() ? ByteRange{} : both;
}
