/*
 * Keeps each remembered line's text and record end to end in two shared arrays, with offsets in
 * lines and a hash table over them in slots. The hash from lineHash serves both findLine and
 * rememberLine. rememberLine does not look for an equal text itself, so findLine has to come first
 * if a line is to be stored once.
 */
#include "assembler/line_memo.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr size_t firstSlots = 4096;
// The table grows when more than half its slots are taken.
constexpr size_t slotsPerLine = 2;
constexpr unsigned tagShift = 32;
constexpr uint64_t lineMask = 0xffffffffu;

uint64_t tagOf(size_t hash)
{
    // Clears the low half to make room for the line number: 0x1122334455667788 becomes
    // 0x1122334400000000. The cast keeps a shift by 32 defined where size_t has 32 bits.
    return static_cast<uint64_t>(hash) >> tagShift << tagShift;
}

void place(LineMemo& memo, MemoLine line, size_t hash)
{
    // The mask works only for a power of two, and the loop below ends only if a slot is free.
    // Growth by doubling from firstSlots keeps both true.
    size_t mask = memo.slots.size() - 1;
    size_t slot = hash & mask;
    while (memo.slots[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    memo.slots[slot] = tagOf(hash) | line;
}

}  // namespace

size_t lineHash(std::span<const uint8_t> text)
{
    // Eight bytes at a time, each word mixed in by a multiplication; lines
    // are short, and a general hash spends more on its set-up than on them.
    constexpr uint64_t mixer = 0x9e3779b97f4a7c15u;
    constexpr unsigned foldShift = 29;
    // Starting from the length separates texts that differ only in zero bytes at the end, which
    // leave the tail unchanged.
    uint64_t hash = text.size() * mixer;
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        hash = (hash ^ word) * mixer;
        hash ^= hash >> foldShift;
    }
    uint64_t tail = 0;
    for (size_t byte = text.size(); byte-- > at;) {
        tail = tail << CHAR_BIT | text[byte];
    }
    hash = (hash ^ tail) * mixer;
    return static_cast<size_t>(hash ^ (hash >> foldShift));
}

MemoLine findLine(const LineMemo& memo, std::span<const uint8_t> text, size_t hash)
{
    if (memo.slots.empty()) {
        return noMemoLine;
    }
    size_t mask = memo.slots.size() - 1;
    uint64_t tag = tagOf(hash);
    for (size_t slot = hash & mask; memo.slots[slot] != 0; slot = (slot + 1) & mask) {
        if ((memo.slots[slot] & ~lineMask) != tag) {
            continue;
        }
        MemoLine line = static_cast<MemoLine>(memo.slots[slot] & lineMask);
        // Different texts can share a tag, so only the full comparison decides.
        if (std::ranges::equal(lineText(memo, line), text)) {
            return line;
        }
    }
    return noMemoLine;
}

MemoLine rememberLine(LineMemo& memo, std::span<const uint8_t> text, size_t hash, std::span<const uint8_t> record)
{
    // Counts the line about to be added: 4096 slots hold 2048 lines, and the next one doubles the
    // table. An empty memo gets its first slots here too.
    if ((memo.lines.size() + 1) * slotsPerLine > memo.slots.size()) {
        memo.slots.assign(std::max(firstSlots, memo.slots.size() * 2), 0);
        for (MemoLine line = 1; line <= memo.lines.size(); ++line) {
            // The slots keep only the high half of each hash, so the low bits that choose a slot
            // must be worked out again from the text.
            place(memo, line, lineHash(lineText(memo, line)));
        }
    }
    // The starts are the array sizes before the text and record are appended, so this must precede
    // the inserts.
    memo.lines.push_back({static_cast<uint32_t>(memo.texts.size()), static_cast<uint32_t>(text.size()),
                          static_cast<uint32_t>(memo.records.size()), static_cast<uint32_t>(record.size())});
    memo.texts.insert(memo.texts.end(), text.begin(), text.end());
    memo.records.insert(memo.records.end(), record.begin(), record.end());
    MemoLine line = static_cast<MemoLine>(memo.lines.size());
    place(memo, line, hash);
    return line;
}
