#include "lister/nesting.h"

#include "lister/actions.h"
#include "lister/text_format.h"

void resetNesting(ListingState& state)
{
    state.blockEnds.clear();
    state.elseEnds.clear();
}

void printIndent(ScriptListing& listing)
{
    listing.out.append(listing.state.indentDepth(), '\t');
}

std::span<const uint8_t> readConditionList(ByteReader& cursor)
{
    size_t start = cursor.pos;
    while (!cursor.atEnd() && !cursor.nextIs(conditionListEnd)) {
        cursor.skip(2);
    }
    size_t end = cursor.pos;
    cursor.u8();  // the list's 254
    if (cursor.ranOut) {
        return {};
    }
    return cursor.data.subspan(start, end - start);
}

void printConditions(ScriptListing& listing, std::span<const uint8_t> conditions)
{
    std::string& out = listing.out;
    for (size_t at = 0; at + 1 < conditions.size(); at += 2) {
        if (at > 0) {
            out += " && ";
        }
        uint8_t variable = conditions[at];
        uint8_t comparison = conditions[at + 1];
        out += varName(listing.names, variable);
        out += (comparison & notEqualBit) ? "!=" : "==";
        appendDecimal(out, comparison & conditionValueMask);
    }
}

void printConditionsAfterTest(ScriptListing& listing, std::span<const uint8_t> conditions)
{
    if (!conditions.empty()) {
        listing.out += " && ";
        printConditions(listing, conditions);
    }
}

void printPosition(ScriptListing& listing, std::span<const uint8_t, 4> position)
{
    std::string& out = listing.out;
    out += "posn(";
    for (size_t i = 0; i < position.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        appendDecimal(out, position[i], 3);
    }
    out += ')';
}

void openBlock(ListingState& state, size_t end)
{
    state.blockEnds.push_back(end);
}

void closeBlocks(ScriptListing& listing, size_t cursor)
{
    ListingState& state = listing.state;
    while (!state.blockEnds.empty() && state.blockEnds.back() == cursor) {
        state.blockEnds.pop_back();
        printIndent(listing);
        // Only the newest else entry is ever looked at. One whose branch
        // end the cursor has already reached stays on top for good.
        if (!state.elseEnds.empty() && state.elseEnds.back() > cursor) {
            listing.out += "} else {\n";
            openBlock(state, state.elseEnds.back());
            state.elseEnds.pop_back();
        } else {
            listing.out += "}\n";
        }
    }
}

void printNestedBlock(ScriptListing& listing, size_t cursor, uint16_t length)
{
    listing.out += "{\n";
    openBlock(listing.state, cursor + length);
    closeBlocks(listing, cursor);
}

bool printActionBlock(ScriptListing& listing, ByteReader& cursor, uint16_t offset,
                      const char* scriptName)
{
    listing.out += "{\n";
    // This entry only deepens the action lines; nothing closes while it is on.
    openBlock(listing.state, cursor.pos);
    bool complete = printAction(listing, listing.room.actionStart + offset);
    listing.state.blockEnds.pop_back();
    if (!complete) {
        return false;
    }
    printIndent(listing);
    listing.out += "}\n";

    // Where the data ends there is no marker to find.
    if (cursor.nextIs(elseMarker)) {
        cursor.skip(1);
        uint16_t length = cursor.le16();
        if (cursor.ranOut) {
            printRanPastEnd(listing, scriptName);
            return false;
        }
        listing.state.elseEnds.push_back(cursor.pos + length);
    }
    closeBlocks(listing, cursor.pos);
    return true;
}

void printRanPastEnd(ScriptListing& listing, const char* what)
{
    listing.out += "Error: ";
    listing.out += what;
    listing.out += " ran past the end of the room data!\n";
}
