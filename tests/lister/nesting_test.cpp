#include "lister/nesting.h"

#include <gtest/gtest.h>

#include "tests/lister/lister_fixture.h"

namespace {

TEST(Conditions, PrintsEachPairAndStopsOnThe254)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* text;
        size_t listLength;  // bytes up to and including the 254
    };
    const Case cases[] = {
        {"two_conditions", {0x05, 0x85, 0x0c, 0x03, 0xfe, 0x99}, "v5!=5 && v12==3", 5},
        {"empty_list", {0xfe, 0x01}, "", 1},
        {"highest_value_not_equal", {0x07, 0xff, 0xfe}, "v7!=127", 3},
        {"zero_equal", {0x07, 0x00, 0xfe}, "v7==0", 3},
        {"variable_255_is_ordinary", {0xff, 0x01, 0xfe}, "v255==1", 3},
        // A 254 as the compared byte does not end the list.
        {"value_byte_254", {0x03, 0xfe, 0xfe}, "v3!=126", 3},
    };
    Lister lister;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListingOut out;
        RoomAreas room{c.bytes};
        const PrintedNames printed = printedNames(lister.names, lister.words);
        ScriptListing listing{room, lister.names, printed, startWriting(out), {}};
        ByteReader cursor{c.bytes};
        std::span<const uint8_t> conditions = readConditionList(cursor);
        EXPECT_FALSE(cursor.ranOut);
        EXPECT_EQ(cursor.pos, c.listLength);
        printConditions(listing, conditions);
        stopWriting(listing.out);
        EXPECT_EQ(out.text, c.text);
    }
}

TEST(Conditions, UsesVariableNames)
{
    Lister lister;
    lister.names.varNames[5] = "door";
    Bytes bytes = {0x05, 0x85, 0x0c, 0x03, 0xfe};
    ListingOut out;
    RoomAreas room{bytes};
    const PrintedNames printed = printedNames(lister.names, lister.words);
    ScriptListing listing{room, lister.names, printed, startWriting(out), {}};
    ByteReader cursor{bytes};
    printConditions(listing, readConditionList(cursor));
    stopWriting(listing.out);
    EXPECT_EQ(out.text, "door!=5 && v12==3");
}

TEST(Conditions, ListWithoutEndRunsOut)
{
    for (const Bytes& bytes : {Bytes{}, Bytes{0x05}, Bytes{0x05, 0x85}, Bytes{0x05, 0x85, 0x0c}}) {
        ByteReader cursor{bytes};
        readConditionList(cursor);
        EXPECT_TRUE(cursor.ranOut) << bytes.size() << " bytes";
    }
}

// Idle scripts that show how blocks and else branches close. fb fe 00 00 is
// an action call with no conditions (a "{" and a "}" line); fc fe LL 00 a
// condition block of length LL.
TEST(Nesting, BlocksAndElseBranchesClose)
{
    struct Case {
        const char* name;
        Bytes idle;
        TabbedLines lines;
    };
    const Case cases[] = {
        {"block_of_length_0", {0xfc, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if () {"}, {0, "}"}, {0, "return();"}}},
        {"two_blocks_end_together",
         {0xfc, 0xfe, 0x08, 0x00, 0xfc, 0xfe, 0x04, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if () {"}, {1, "if () {"}, {2, "{"}, {2, "}"}, {1, "}"}, {0, "}"},
          {0, "return();"}}},
        // The outer block ends inside the inner block's header: it never
        // closes. The inner one closes after the 255, which ends the listing.
        {"outer_end_inside_inner_stays_open",
         {0xfc, 0xfe, 0x04, 0x00, 0xfc, 0xfe, 0x05, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if () {"}, {1, "if () {"}, {2, "{"}, {2, "}"}, {2, "return();"}, {1, "}"}}},
        {"else_of_length_0_never_taken",
         {0xfc, 0xfe, 0x07, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if () {"}, {1, "{"}, {1, "}"}, {0, "}"}, {0, "return();"}}},
        // The else marker is not at a block's end: its branch prints at the
        // same depth until a block closes before the branch's end.
        {"pending_else_taken_by_next_closing",
         {0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x0c, 0x00, 0xfb, 0xfe, 0x00, 0x00,
          0xfc, 0xfe, 0x00, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff},
         {{0, "{"}, {0, "}"}, {0, "{"}, {0, "}"}, {0, "if () {"}, {0, "} else {"},
          {1, "{"}, {1, "}"}, {0, "}"}, {0, "return();"}}},
        // The same, with an else of length 0 pushed after the first: it is
        // never taken and keeps the older entry from being taken too.
        {"stale_else_hides_older_else",
         {0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x0f, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x00, 0x00,
          0xfc, 0xfe, 0x00, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff},
         {{0, "{"}, {0, "}"}, {0, "{"}, {0, "}"}, {0, "if () {"}, {0, "}"},
          {0, "{"}, {0, "}"}, {0, "return();"}}},
        // The else marker ends an inner block and its outer block at once.
        // The inner block's closing opens the branch, which ends the run;
        // the outer block is no longer the innermost and never closes.
        {"else_at_inner_end_that_is_outer_end",
         {0xfc, 0xfe, 0x0b, 0x00, 0xfc, 0xfe, 0x07, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x04,
          0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if () {"}, {1, "if () {"}, {2, "{"}, {2, "}"}, {1, "} else {"}, {2, "{"},
          {2, "}"}, {1, "}"}, {1, "return();"}}},
        // A 254 right after a nested block is the ignore opcode, never an
        // else marker.
        {"no_else_marker_after_a_nested_block",
         {0xfc, 0xfe, 0x00, 0x00, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if () {"}, {0, "}"}, {0, "ignore {"}, {0, "}"}, {0, "return();"}}},
    };
    Lister lister;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.idle(buildRoom({{0xff}, c.idle, {0xff}, {}})), tabbed(c.lines));
    }
}

TEST(Nesting, MoreThan64OpenBlocks)
{
    const int depth = 70;
    const size_t blocksEnd = 4 * depth + 4;  // all headers, then one action call
    Bytes idle;
    TabbedLines lines;
    for (int level = 0; level < depth; ++level) {
        size_t length = blocksEnd - 4 * static_cast<size_t>(level + 1);
        idle.insert(idle.end(), {0xfc, 0xfe, static_cast<uint8_t>(length),
                                 static_cast<uint8_t>(length >> 8)});
        lines.push_back({level, "if () {"});
    }
    idle.insert(idle.end(), {0xfb, 0xfe, 0x00, 0x00, 0xff});
    lines.push_back({depth, "{"});
    lines.push_back({depth, "}"});
    for (int level = depth - 1; level >= 0; --level) {
        lines.push_back({level, "}"});
    }
    lines.push_back({0, "return();"});

    Lister lister;
    EXPECT_EQ(lister.idle(buildRoom({{0xff}, idle, {0xff}, {}})), tabbed(lines));
}

}  // namespace
