/*
 * Prints the Input bytes as said tests and blocks. listInputScript calls listElement until it gets
 * Step::End or the cursor reaches messageStart, and listElement hands the cursor to whatever
 * decodes the opcode just read. A byte that matches none of the named opcodes starts a said test.
 */
#include "lister/printed_names.h"
#include "lister/scripts.h"

namespace {

constexpr const char* scriptName = "Input script";

// `firstWord` is the opcode byte already read, so a word code equal to one of the named opcodes
// cannot arrive here as a first word.
Step saidTest(ScriptListing& listing, ByteReader& cursor, uint8_t firstWord)
{
    uint8_t secondWord = cursor.u8();
    std::span<const uint8_t> conditions = readConditionList(cursor);
    uint16_t offset = cursor.le16();
    // One check after the last read is enough because nothing is printed before it, so a cut-off
    // element leaves no half line.
    if (cursor.ranOut) {
        return endRanPastData(listing, scriptName);
    }
    printIndent(listing);
    appendText(listing.out, "if (said(");
    printWord(listing.out, listing.printed, firstWordPlace, firstWord);
    appendChar(listing.out, ',');
    printWord(listing.out, listing.printed, secondWordPlace, secondWord);
    appendChar(listing.out, ')');
    printConditionsAfterTest(listing, conditions);
    appendText(listing.out, ") ");
    return listActionBlock(listing, cursor, offset, scriptName);
}

Step positionBlock(ScriptListing& listing, ByteReader& cursor)
{
    uint8_t position[4] = {cursor.u8(), cursor.u8(), cursor.u8(), cursor.u8()};
    std::span<const uint8_t> conditions = readConditionList(cursor);
    uint16_t length = cursor.le16();
    if (cursor.ranOut) {
        return endRanPastData(listing, scriptName);
    }
    printIndent(listing);
    appendText(listing.out, "if (");
    printPosition(listing, position);
    printConditionsAfterTest(listing, conditions);
    appendText(listing.out, ") ");
    // The cursor now stands just past the length field, where the block's contents start.
    // Returning Step::Next lets the main loop list them as ordinary elements.
    printNestedBlock(listing, cursor.pos, length);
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
    case opConditionBlock:
        return listConditionBlock(listing, cursor, scriptName);
    case opPositionBlock:
        return positionBlock(listing, cursor);
    case opIgnoreBlock:
        return listIgnoreBlock(listing, cursor, scriptName);
    case opReturn:
        return listReturn(listing, cursor);
    default:
        return saidTest(listing, cursor, opcode);
    }
}

}  // namespace

void listInputScript(ScriptListing& listing)
{
    // The last opcode is not reset: until the first Input opcode is read it
    // is the Idle listing's last one.
    resetNesting(listing.state);
    ByteReader cursor{listing.room.data, listing.room.inputStart};
    while (cursor.pos < listing.room.messageStart) {
        if (listElement(listing, cursor) == Step::End) {
            return;
        }
    }
    // When inputStart is not below messageStart, nothing is read and the Idle listing's last
    // opcode decides: a return there keeps this line out.
    if (listing.state.lastOpcode != opReturn) {
        recordFaultLine(listing.out);
        appendText(listing.out, "Error: got past the end of the Input script!\n");
    }
}
