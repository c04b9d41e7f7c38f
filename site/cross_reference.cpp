/*
 * Files each named piece of a room's listing under the thing it names, together with the line it
 * stands on. useOf works out that line and what to quote of it, and add drops a repeat before it
 * reaches the table.
 */
#include "site/cross_reference.h"

#include <algorithm>

namespace {

LineUse useOf(const RoomOnSite& room, const std::vector<size_t>& starts, const NamedPiece& piece)
{
    std::string_view listing = room.listing;
    const size_t line = lineOf(starts, piece.offset);
    size_t start = starts[line - 1];
    while (start < listing.size() && listing[start] == '\t') {
        ++start;
    }
    const size_t end = std::min(listing.find('\n', start), listing.size());
    LineUse use{room.number, line, listing.substr(start, end - start)};
    if (use.text.size() > longestQuotedLine) {
        // A line of 300 characters with a 5-character name at 120 is quoted from 80 to 165 and
        // marked as cut on both sides. The comparison comes before the subtraction because the
        // offsets are unsigned and a name near the start would wrap round.
        const size_t from = piece.offset > start + quotedAroundName ? piece.offset - quotedAroundName : start;
        const size_t to = std::min(end, piece.offset + piece.length + quotedAroundName);
        use.text = listing.substr(from, to - from);
        use.cutBefore = from > start;
        use.cutAfter = to < end;
    }
    return use;
}

// Only the last use is compared, so repeats are caught when the pieces come line by line; the
// first piece's quotation is the one kept.
void add(Uses& uses, const LineUse& use)
{
    if (!uses.empty() && uses.back().room == use.room && uses.back().line == use.line) {
        return;
    }
    uses.push_back(use);
}

}  // namespace

void addRoomUses(CrossReference& uses, const RoomOnSite& room)
{
    const std::vector<size_t> starts = lineStarts(room.listing);
    for (const NamedPiece& piece : room.pieces) {
        if (piece.offset >= room.listing.size()) {
            continue;
        }
        const LineUse use = useOf(room, starts, piece);
        switch (piece.kind) {
        case NameKind::Word:
            add(uses.wordTests[piece.number], use);
            break;
        case NameKind::Variable:
            if (piece.use == NameUse::Condition) {
                add(uses.variableTests[piece.number], use);
            } else {
                add(uses.variableArguments[piece.number][piece.action], use);
            }
            break;
        case NameKind::Object:
            add(uses.objectArguments[piece.number][piece.action], use);
            break;
        case NameKind::Action:
            add(uses.actionCalls[piece.number], use);
            break;
        case NameKind::Message:
            break;  // a room's messages are its own page's
        }
    }
}
