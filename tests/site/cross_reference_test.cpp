// Uses gathered from the named pieces of listings: sorted by kind and by
// how a name is used, one entry a line, long lines quoted around the name.

#include <gtest/gtest.h>

#include <string>

#include "site/cross_reference.h"

namespace {

// Describes one name in a listing. The offset and length are bytes into the room's whole listing,
// not into its line. For an argument, action is the code of the call it is passed to; the other
// pieces here leave it at 0, although 0 is also the code of a real action below.
NamedPiece piece(size_t offset, size_t length, NameKind kind, NameUse use, uint8_t number, uint8_t action = 0)
{
    NamedPiece named;
    named.offset = offset;
    named.length = length;
    named.kind = kind;
    named.use = use;
    named.number = number;
    named.action = action;
    return named;
}

TEST(CrossReference, SortsUsesByKindAndHowTheyAreUsed)
{
    RoomOnSite room;
    room.number = 4;
    // The offsets below count each escape as one byte: the first line fills 0 to 3, so the if
    // starts at 4 and its two v1 lie at 8 and 17. The v1 inside the string, at 46, gets no piece.
    room.listing = "; x\nif (v1==1 && v1!=2) {\n\tcopy(v1,o2);\n\tsay(\"v1\");\n";
    room.pieces = {
        piece(8, 2, NameKind::Variable, NameUse::Condition, 1),
        piece(17, 2, NameKind::Variable, NameUse::Condition, 1),
        piece(27, 4, NameKind::Action, NameUse::Call, 6),
        piece(32, 2, NameKind::Variable, NameUse::Argument, 1, 6),
        piece(35, 2, NameKind::Object, NameUse::Argument, 2, 6),
        piece(41, 3, NameKind::Action, NameUse::Call, 0),
    };
    CrossReference uses;
    addRoomUses(uses, room);

    ASSERT_EQ(uses.variableTests[1].size(), 1u);  // twice on one line, listed once
    EXPECT_EQ(uses.variableTests[1][0].room, 4);
    EXPECT_EQ(uses.variableTests[1][0].line, 2u);
    EXPECT_EQ(uses.variableTests[1][0].text, "if (v1==1 && v1!=2) {");
    ASSERT_EQ(uses.variableArguments[1].count(6), 1u);
    // The tab that indents the line is left out of the quoted text.
    EXPECT_EQ(uses.variableArguments[1].at(6)[0].text, "copy(v1,o2);");
    ASSERT_EQ(uses.objectArguments[2].count(6), 1u);
    EXPECT_EQ(uses.objectArguments[2].at(6)[0].line, 3u);
    EXPECT_EQ(uses.actionCalls[6].size(), 1u);
    ASSERT_EQ(uses.actionCalls[0].size(), 1u);
    EXPECT_EQ(uses.actionCalls[0][0].line, 4u);
}

TEST(CrossReference, ALongLineIsQuotedAroundTheName)
{
    RoomOnSite room;
    // The name lands at offset 208 (4 + 200 + 4), with 210 characters between it and the newline,
    // so both sides have text to cut as long as quotedAroundName is below 208.
    room.listing = "if (" + std::string(200, 'a') + " && v9==1 && " + std::string(200, 'b') + ") {\n";
    const size_t at = room.listing.find("v9");
    room.pieces = {piece(at, 2, NameKind::Variable, NameUse::Condition, 9)};
    CrossReference uses;
    addRoomUses(uses, room);
    ASSERT_EQ(uses.variableTests[9].size(), 1u);
    const LineUse& use = uses.variableTests[9][0];
    EXPECT_EQ(use.text, room.listing.substr(at - quotedAroundName, 2 + 2 * quotedAroundName));
    EXPECT_TRUE(use.cutBefore);
    EXPECT_TRUE(use.cutAfter);
}

}  // namespace
