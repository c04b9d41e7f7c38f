// How the braces of a listing become block lengths and else markers, and
// what a listing cannot say. Listings are of the Idle script unless said;
// the bytes were worked out by hand from the decoder's rules.

#include <gtest/gtest.h>

#include <string>

#include "tests/assembler/assembler_fixture.h"

namespace {

const std::string idleBanner = "; ----- Idle script\n";
const std::string inputPart = "\n; ----- Input script\nreturn();\n";

std::string idleListing(const std::string& idle)
{
    return idleBanner + idle + inputPart;
}

struct LayoutCase {
    const char* name;
    std::string idle;
    Bytes bytes;
};

// Each listing assembles to these bytes, and they list as the listing again.
TEST(Nesting, BracesBecomeLengthsAndMarkers)
{
    const LayoutCase cases[] = {
        // The marker goes on the nearest action call before "} else {"; the
        // branch follows the block it closes.
        {"else_on_the_nearest_call",
         "if (v5!=1) {\n\t{\n\t}\n\t{\n\t}\n} else {\n\t{\n\t}\n}\nreturn();\n",
         {0xfc, 0x05, 0x81, 0xfe, 0x0b, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x04, 0x00,
          0xfb, 0xfe, 0x00, 0x00, 0xff}},
        // A "} else {" that closes a block opened after the call.
        {"else_taken_by_an_empty_block",
         "{\n}\nif () {\n} else {\n\t{\n\t}\n}\nreturn();\n",
         {0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x08, 0x00, 0xfc, 0xfe, 0x00, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff}},
        // Two "} else {" pending at once take their calls like parentheses:
        // the second call announces the first branch, the first call the
        // branch of the block inside it. Its marker counts from itself to
        // the end of that branch.
        {"pending_elses_matched_like_parentheses",
         "if () {\n\t{\n\t}\n\t{\n\t}\n} else {\n\tif () {\n\t} else {\n\t\t{\n\t\t}\n\t}\n}\nreturn();\n",
         {0xfc, 0xfe, 0x0e, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x0f, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x08,
          0x00, 0xfc, 0xfe, 0x00, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff}},
        // An else branch that closes with "} else {" in turn.
        {"chain_of_else_branches",
         "if () {\n\t{\n\t}\n} else {\n\t{\n\t}\n} else {\n\t{\n\t}\n}\nreturn();\n",
         {0xfc, 0xfe, 0x07, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x07, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x04,
          0x00, 0xfb, 0xfe, 0x00, 0x00, 0xff}},
        // A call right before an ignore block gets a marker of length 0, so
        // that the ignore block's 254 is not read as its marker.
        {"dead_marker_before_an_ignore_block",
         "{\n}\nignore {\n}\nreturn();\n",
         {0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x00, 0x00, 0xfe, 0x00, 0x00, 0xff}},
        // A "}" after return() closes the block right after it; a block left
        // open ends one byte past it, so that it does not close there.
        {"block_closed_after_return", "if () {\n\treturn();\n}\n", {0xfc, 0xfe, 0x01, 0x00, 0xff}},
        {"block_left_open_at_return", "if () {\n\treturn();\n", {0xfc, 0xfe, 0x02, 0x00, 0xff, 0xff}},
        // "} else {" after return(): its branch is the byte after the return.
        {"else_after_return",
         "if () {\n\t{\n\t}\n\treturn();\n} else {\n",
         {0xfc, 0xfe, 0x08, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x02, 0x00, 0xff, 0xff}},
        // Idle tests: with action lines a call (251), with script lines or
        // closed by "} else {" a block (252); "{" and "if () {".
        {"idle_test_with_actions_is_a_call", "if (v1==2) {\n\tundefinedop3();\n}\nreturn();\n",
         {0xfb, 0x01, 0x02, 0xfe, 0x00, 0x00, 0xff}},
        {"idle_empty_test_is_a_call", "if (v1==2) {\n}\nreturn();\n", {0xfb, 0x01, 0x02, 0xfe, 0x00, 0x00, 0xff}},
        {"idle_test_with_script_lines_is_a_block", "if (v1==2) {\n\treturn();\n}\n",
         {0xfc, 0x01, 0x02, 0xfe, 0x01, 0x00, 0xff}},
        {"idle_test_closed_by_else_is_a_block", "{\n}\nif (v1==2) {\n} else {\n\t{\n\t}\n}\nreturn();\n",
         {0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x0a, 0x00, 0xfc, 0x01, 0x02, 0xfe, 0x00, 0x00, 0xfb, 0xfe, 0x00, 0x00,
          0xff}},
        {"idle_braces_alone", "{\n}\nif () {\n}\nreturn();\n", {0xfb, 0xfe, 0x00, 0x00, 0xfc, 0xfe, 0x00, 0x00, 0xff}},
    };
    RoomTables tables = tablesWithoutDefinitions(sampleTables());
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = idleListing(c.idle);
        AssembledRoom assembled = assemble(text, tables);
        ASSERT_EQ(errorLines(assembled), "");
        EXPECT_EQ(areaBytes(assembled.room, idleArea), c.bytes);
        EXPECT_EQ(listing(assembled.room, tables), text);
    }
}

TEST(Nesting, InputConditionBlocksAreOpcode251)
{
    RoomTables tables = tablesWithoutDefinitions(sampleTables());
    std::string text = idleBanner + "return();\n\n; ----- Input script\nif (v1==2) {\n}\nreturn();\n";
    AssembledRoom assembled = assemble(text, tables);
    ASSERT_EQ(errorLines(assembled), "");
    EXPECT_EQ(areaBytes(assembled.room, inputArea), (Bytes{0xfb, 0x01, 0x02, 0xfe, 0x00, 0x00, 0xff}));
}

struct RefusalCase {
    const char* name;
    std::string idle;
    std::string error;
};

// What the lister cannot print is refused where it stands.
TEST(Nesting, WhatNoRoomListsAsIsRefused)
{
    const RefusalCase cases[] = {
        {"close_then_else_at_one_place", "if () {\n\tif () {\n\t\t{\n\t\t}\n\t}\n} else {\n\t{\n\t}\n}\nreturn();\n",
         "7:1: \"} else {\" cannot follow \"}\": blocks that end at the same place close with \"}\" lines or "
         "with a single \"} else {\"\n"},
        {"empty_else_branch", "if () {\n\t{\n\t}\n} else {\n}\nreturn();\n",
         "6:1: the else branch of line 5 is empty; a branch holds at least one byte, so \"} else {\" cannot be "
         "followed by \"}\"\n"},
        {"else_right_after_else", "if () {\n\t{\n\t}\n} else {\n} else {\n\t{\n\t}\n}\nreturn();\n",
         "6:1: the else branch of line 5 is empty; a branch holds at least one byte, so \"} else {\" cannot "
         "follow \"} else {\"\n"},
        // After the "}" no earlier call can carry a marker: it would be
        // pending at that "}", which would then print as "} else {".
        {"no_call_since_a_close",
         "if () {\n\t{\n\t}\n\tif () {\n\t}\n\tignore {\n\t} else {\n\t\t{\n\t\t}\n\t}\n}\nreturn();\n",
         "8:2: no action call can announce this else branch: its marker follows the nearest action call before "
         "it that announces no other, with no \"}\" in between\n"},
        {"close_without_block", "return();\n}\n", "3:1: this \"}\" closes no block\n"},
        {"statement_after_return", "return();\n{\n}\n",
         "3:1: nothing but the closings printed right after \"return();\" may follow it: the script's listing "
         "ends at its return\n"},
        {"two_runs_after_return", "if () {\n\tif () {\n\t\t{\n\t\t}\n\t\treturn();\n\t} else {\n\t}\n}\n",
         "8:2: nothing but the closings printed right after \"return();\" may follow it: the script's listing "
         "ends at its return\n"},
        {"no_return", "{\n}\n", "5:1: the Idle script ends without \"return();\": a script's listing always ends "
                                "at its return\n"},
        {"empty_idle_script", "", "3:1: the Idle script is empty; it needs at least \"return();\"\n"},
    };
    RoomTables tables = tablesWithoutDefinitions(sampleTables());
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        AssembledRoom assembled = assemble(idleListing(c.idle), tables);
        EXPECT_EQ(errorLines(assembled), c.error);
        EXPECT_TRUE(assembled.room.empty());
    }
}

// The lister's block and else stacks grow as deep as a room nests; only
// the 16-bit lengths bound the nesting, and the assembler reads any depth
// without recursion.
TEST(Nesting, DeepNestingAssemblesAndListsBack)
{
    constexpr int depth = 1000;
    std::string idle;
    for (int level = 0; level < depth; ++level) {
        idle += std::string(static_cast<size_t>(level), '\t') + "if () {\n";
    }
    idle += std::string(depth, '\t') + "{\n" + std::string(depth, '\t') + "}\n";
    for (int level = depth - 1; level >= 0; --level) {
        idle += std::string(static_cast<size_t>(level), '\t') + "}\n";
    }
    idle += "return();\n";
    RoomTables tables = tablesWithoutDefinitions(sampleTables());
    std::string text = idleListing(idle);
    AssembledRoom assembled = assemble(text, tables);
    ASSERT_EQ(errorLines(assembled), "");
    EXPECT_EQ(listing(assembled.room, tables), text);
}

}  // namespace
