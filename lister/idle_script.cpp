/*
 * Turns the room's Idle bytes into indented text, one element at a time. listIdleScript moves a
 * cursor on from idleStart; listElement reads an opcode and passes the cursor to the function that
 * decodes the rest of that element. The Step that comes back tells the loop to go on or stop,
 * while nesting and the last opcode are kept in listing.state.
 */
#include "lister/scripts.h"

namespace {

constexpr const char* scriptName = "Idle script";

Step positionTest(ScriptListing& listing, ByteReader& cursor, uint8_t p1)
{
    // The opcode byte is itself the first of the four position bytes. A braced list is evaluated
    // left to right, so the three reads keep file order, which the arguments of an ordinary call
    // would not promise.
    uint8_t position[4] = {p1, cursor.u8(), cursor.u8(), cursor.u8()};
    std::span<const uint8_t> conditions = readConditionList(cursor);
    uint16_t offset = cursor.le16();
    if (cursor.ranOut) {
        return endRanPastData(listing, scriptName);
    }
    printIndent(listing);
    appendText(listing.out, "if (");
    printPosition(listing, position);
    printConditionsAfterTest(listing, conditions);
    appendText(listing.out, ") ");
    return listActionBlock(listing, cursor, offset, scriptName);
}

Step conditionCall(ScriptListing& listing, ByteReader& cursor)
{
    std::span<const uint8_t> conditions = readConditionList(cursor);
    uint16_t offset = cursor.le16();
    if (cursor.ranOut) {
        return endRanPastData(listing, scriptName);
    }
    printIndent(listing);
    // Without conditions the line holds only the "{".
    if (!conditions.empty()) {
        appendText(listing.out, "if (");
        printConditions(listing, conditions);
        appendText(listing.out, ") ");
    }
    return listActionBlock(listing, cursor, offset, scriptName);
}

Step refusedPositionBlock(ScriptListing& listing, ByteReader& cursor)
{
    recordFaultLine(listing.out);
    printIndent(listing);
    appendText(listing.out, "Error: command FD encountered in Idle script!\n");
    // Nothing after the opcode is read here, so the listing resumes at the very next byte.
    closeBlocks(listing, cursor.pos);
    return Step::Next;
}

Step listElement(ScriptListing& listing, ByteReader& cursor)
{
    if (!cursor.has(1)) {
        return endRanPastData(listing, scriptName);
    }
    uint8_t opcode = cursor.u8();
    listing.state.lastOpcode = opcode;
    switch (opcode) {
    case opConditionCall:
        return conditionCall(listing, cursor);
    case opConditionBlock:
        return listConditionBlock(listing, cursor, scriptName);
    case opPositionBlock:
        return refusedPositionBlock(listing, cursor);
    case opIgnoreBlock:
        return listIgnoreBlock(listing, cursor, scriptName);
    case opReturn:
        return listReturn(listing, cursor);
    default:
        return positionTest(listing, cursor, opcode);
    }
}

}  // namespace

void listIdleScript(ScriptListing& listing)
{
    resetNesting(listing.state);
    listing.state.lastOpcode.reset();
    ByteReader cursor{listing.room.data, listing.room.idleStart};
    // The bound is inclusive: with inputStart 40, an element that starts at 40 is still listed,
    // one at 41 is not.
    while (cursor.pos <= listing.room.inputStart) {
        if (listElement(listing, cursor) == Step::End) {
            return;
        }
    }
    // An empty optional differs from opReturn too, so an idleStart beyond inputStart, where
    // nothing is read, also gets this line.
    if (listing.state.lastOpcode != opReturn) {
        recordFaultLine(listing.out);
        appendText(listing.out, "Error: got past the end of the Idle script!\n");
    }
}
