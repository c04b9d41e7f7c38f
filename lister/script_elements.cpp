#include "lister/scripts.h"

Step listConditionBlock(ScriptListing& listing, ByteReader& cursor, const char* scriptName)
{
    std::span<const uint8_t> conditions = readConditionList(cursor);
    uint16_t length = cursor.le16();
    if (cursor.ranOut) {
        return endRanPastData(listing, scriptName);
    }
    printIndent(listing);
    appendText(listing.out, "if (");
    printConditions(listing, conditions);
    appendText(listing.out, ") ");
    printNestedBlock(listing, cursor.pos, length);
    return Step::Next;
}

Step listIgnoreBlock(ScriptListing& listing, ByteReader& cursor, const char* scriptName)
{
    uint16_t length = cursor.le16();
    if (cursor.ranOut) {
        return endRanPastData(listing, scriptName);
    }
    printIndent(listing);
    appendText(listing.out, "ignore ");
    printNestedBlock(listing, cursor.pos, length);
    return Step::Next;
}

Step listReturn(ScriptListing& listing, ByteReader& cursor)
{
    printIndent(listing);
    appendText(listing.out, "return();\n");
    closeBlocks(listing, cursor.pos);
    return Step::End;
}

Step listActionBlock(ScriptListing& listing, ByteReader& cursor, uint16_t offset,
                     const char* scriptName)
{
    return printActionBlock(listing, cursor, offset, scriptName) ? Step::Next : Step::End;
}

Step endRanPastData(ScriptListing& listing, const char* scriptName)
{
    printRanPastEnd(listing, scriptName);
    return Step::End;
}
