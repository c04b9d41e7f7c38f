#pragma once
// Action lines read before, by their text. A listing prints an action
// sequence whole at every call of it, so the same lines come back again
// and again; once a line's messages are stored, its record depends on its
// text alone, and a line seen before is not read again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A line of the memo is known by its index + 1; 0 is no line.
using MemoLine = uint32_t;
constexpr MemoLine noMemoLine = 0;

struct LineMemo {
    struct Line {
        uint32_t textStart = 0;
        uint32_t textLength = 0;
        uint32_t recordStart = 0;
        uint32_t recordLength = 0;
    };
    std::vector<uint8_t> texts;    // every line's text, from its indentation to its line feed
    std::vector<uint8_t> records;  // every line's action record
    std::vector<Line> lines;
    // Open addressing: a line in the low half, or noMemoLine when free, and
    // the high half of its hash above, so that a probe rarely touches a
    // line whose text differs.
    std::vector<uint64_t> slots;
};

size_t lineHash(std::span<const uint8_t> text);

// The line read before with this text, or noMemoLine.
MemoLine findLine(const LineMemo& memo, std::span<const uint8_t> text, size_t hash);

MemoLine rememberLine(LineMemo& memo, std::span<const uint8_t> text, size_t hash, std::span<const uint8_t> record);

inline const LineMemo::Line& memoLine(const LineMemo& memo, MemoLine line)
{
    return memo.lines[line - 1];
}

inline std::span<const uint8_t> lineText(const LineMemo& memo, MemoLine line)
{
    const LineMemo::Line& entry = memoLine(memo, line);
    return std::span<const uint8_t>(memo.texts).subspan(entry.textStart, entry.textLength);
}

inline std::span<const uint8_t> lineRecord(const LineMemo& memo, MemoLine line)
{
    const LineMemo::Line& entry = memoLine(memo, line);
    return std::span<const uint8_t>(memo.records).subspan(entry.recordStart, entry.recordLength);
}
