/*
 * Tracks nesting on two stacks of positions in the room data: blockEnds holds where open blocks
 * end, elseEnds where announced else branches end. Printing a block header pushes an end, and
 * closeBlocks pops the ends that the cursor has reached, turning a pending else branch into a
 * block of its own. The stacks outlast a single element, so resetNesting has to run before each
 * script.
 */
#include "lister/nesting.h"

#include "lister/actions.h"
#include "lister/printed_names.h"

void resetNesting(ListingState& state)
{
    state.blockEnds.clear();
    state.elseEnds.clear();
}

void printConditions(ScriptListing& listing, std::span<const uint8_t> conditions)
{
    ListingWriter& out = listing.out;
    // Bytes are taken in pairs, and a last byte without a partner is not printed. The bytes 12, 3
    // give "v12==3"; 5, 133 give "v5!=5", because 133 is 0x80 + 5.
    for (size_t at = 0; at + 1 < conditions.size(); at += 2) {
        if (at > 0) {
            appendText(out, " && ");
        }
        uint8_t variable = conditions[at];
        uint8_t comparison = conditions[at + 1];
        printVariable(out, listing.printed, variable, NameUse::Condition);
        appendText(out, (comparison & notEqualBit) ? "!=" : "==");
        appendDecimal(out, comparison & conditionValueMask);
    }
}

void printConditionsAfterTest(ScriptListing& listing, std::span<const uint8_t> conditions)
{
    if (!conditions.empty()) {
        appendText(listing.out, " && ");
        printConditions(listing, conditions);
    }
}

void printPosition(ScriptListing& listing, std::span<const uint8_t, 4> position)
{
    constexpr size_t positionDigits = 3;
    ListingWriter& out = listing.out;
    appendText(out, "posn(");
    for (size_t i = 0; i < position.size(); ++i) {
        if (i > 0) {
            appendChar(out, ',');
        }
        appendDecimal(out, position[i], positionDigits);
    }
    appendChar(out, ')');
}

void openBlock(ListingState& state, size_t end)
{
    state.blockEnds.push_back(end);
}

void closeBlocks(ScriptListing& listing, size_t cursor)
{
    ListingState& state = listing.state;
    while (!state.blockEnds.empty() && state.blockEnds.back() == cursor) {
        // The entry goes before printIndent, so the closing line stands one level further out than
        // the block's contents.
        state.blockEnds.pop_back();
        printIndent(listing);
        // Only the newest else entry is ever looked at. One whose branch
        // end the cursor has already reached stays on top for good.
        if (!state.elseEnds.empty() && state.elseEnds.back() > cursor) {
            appendText(listing.out, "} else {\n");
            // The branch ends beyond the cursor, so the loop stops after opening it.
            openBlock(state, state.elseEnds.back());
            state.elseEnds.pop_back();
        } else {
            appendText(listing.out, "}\n");
        }
    }
}

void printNestedBlock(ScriptListing& listing, size_t cursor, uint16_t length)
{
    appendText(listing.out, "{\n");
    // With the cursor at 40 and a length of 12, the block closes once an element ends at 52.
    openBlock(listing.state, cursor + length);
    closeBlocks(listing, cursor);
}

bool printActionBlock(ScriptListing& listing, const ScriptElement& call, size_t cursor,
                      const char* scriptName)
{
    appendText(listing.out, "{\n");
    // This entry only deepens the action lines; nothing closes while it is on.
    openBlock(listing.state, cursor);
    bool complete = printAction(listing, listing.room.actionStart + call.actionOffset);
    listing.state.blockEnds.pop_back();
    if (!complete) {
        return false;
    }
    printIndent(listing);
    appendText(listing.out, "}\n");
    if (call.elseCutOff) {
        printRanPastEnd(listing, scriptName);
        return false;
    }
    // The call's else branch must be on the stack before closeBlocks runs, since an enclosing
    // block that ends right here takes it. With the cursor at 60 and elseEnd 75, a block ending at
    // 60 closes as "} else {" and the new block runs to 75.
    if (call.elseEnd) {
        listing.state.elseEnds.push_back(*call.elseEnd);
    }
    closeBlocks(listing, cursor);
    return true;
}
