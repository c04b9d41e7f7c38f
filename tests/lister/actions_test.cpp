#include "lister/actions.h"

#include <gtest/gtest.h>

#include "tests/lister/lister_fixture.h"

namespace {

const std::string warning = "\t; Warning: printAction ended without return()!\n";

// Action sequences printed at depth 1, as inside a script block. Signatures:
// 1 say(MSGOFS), 2 set(VAR,NUM), 3 get(OBJECT), 4 stop(), 67 last(NUM).
struct ActionCase {
    const char* name;
    Bytes actions;
    uint16_t offset;
    std::string text;
};

class Actions : public ::testing::Test {
protected:
    Actions()
    {
        lister.defineAction(1, "say", {ArgType::MsgOfs});
        lister.defineAction(2, "set", {ArgType::Var, ArgType::Num});
        lister.defineAction(3, "get", {ArgType::Object});
        lister.defineAction(4, "stop", {});
        lister.defineAction(67, "last", {ArgType::Num});
        lister.names.varNames[9] = "score";
        lister.names.objectNames[4] = "lamp";
    }

    // Idle and Input scripts are 255 each; the messages follow.
    std::string print(const Bytes& actions, uint16_t offset, const Bytes& messages) const
    {
        return lister.actions(buildRoom({actions, {0xff}, {0xff}, messages}), offset);
    }

    Lister lister;
};

TEST_F(Actions, PrintsEachActionOnItsLine)
{
    const Bytes messages = {'h', 'i', 13, '"', 'x', 0, 0, 'b', 'y', 'e', 0};
    const ActionCase cases[] = {
        {"return_first_prints_nothing", {0xff}, 0, ""},
        {"names_and_fallbacks", {2, 9, 200, 2, 8, 0, 3, 4, 3, 5, 0xff}, 0,
         "\tset(score,200);\n\tset(v8,0);\n\tget(lamp);\n\tget(o5);\n"},
        {"no_arguments", {4, 4, 0xff}, 0, "\tstop();\n\tstop();\n"},
        // Undefined codes take no bytes: 9 and 1 after code 5 are codes too.
        {"undefined_code", {5, 9, 0xff}, 0, "\tundefinedop5();\n\tundefinedop9();\n"},
        {"message_with_line_break_and_quote", {1, 0, 0, 0xff}, 0, "\tsay(\"hi\\n\"x\");\n"},
        {"empty_message", {1, 6, 0, 0xff}, 0, "\tsay(\"\");\n"},
        {"message_offset_high_byte", {1, 7, 0, 0xff}, 0, "\tsay(\"bye\");\n"},
        {"starts_at_offset", {0xff, 4, 0xff}, 1, "\tstop();\n"},
        {"last_valid_code", {67, 1, 0xff}, 0, "\tlast(1);\n"},
        {"invalid_code", {4, 68, 4, 0xff}, 0,
         "\tstop();\n\t; Invalid action 44 at position 1\n" + warning},
        {"invalid_code_position_in_hex", {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                          0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                          0xff, 0xff, 0xc3},
         18, "\t; Invalid action c3 at position 12\n" + warning},
        {"no_return_before_area_end", {4}, 0, "\tstop();\n" + warning},
        {"start_at_area_end", {0xff}, 1, warning},
        {"start_beyond_area", {0xff}, 5, warning},
        {"start_beyond_data", {0xff}, 0xffff, warning},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print(c.actions, c.offset, messages), c.text);
    }
}

TEST_F(Actions, SlotsArePrintedOneByOne)
{
    // A none slot between two types takes no byte; the comma belongs to the
    // slot's place, not to what was printed before.
    lister.names.actions[6].name = "odd";
    lister.names.actions[6].args = {ArgType::None, ArgType::Num, ArgType::None, ArgType::Num};
    EXPECT_EQ(print({6, 1, 2, 0xff}, 0, {}), "\todd(,1,2);\n");
}

TEST_F(Actions, ArgumentsComeFromTheBytesAfterTheArea)
{
    // The action area is just the code; its argument is the Idle script's
    // first byte, 255, after which the area has ended.
    lister.defineAction(7, "num", {ArgType::Num});
    EXPECT_EQ(print({7}, 0, {}), "\tnum(255);\n" + warning);
}

TEST_F(Actions, MessageOffsetMayPassTheMessageArea)
{
    // Offset 3 lies past the 2-byte message area, in bytes after it.
    Bytes room = buildRoom({{1, 3, 0, 0xff}, {0xff}, {0xff}, {'a', 0}});
    room.insert(room.end(), {'o', 'k', 0});
    EXPECT_EQ(lister.actions(room, 0), "\tsay(\"k\");\n");
}

TEST_F(Actions, ArgumentsAndMessagesCutOffByTheEndOfTheData)
{
    // The room file ends right after the Input script's 255.
    const char* argumentsRanPast = "Error: Action arguments ran past the end of the room data!\n";
    const char* messageRanPast = "Error: Message text ran past the end of the room data!\n";
    struct Case {
        const char* name;
        Bytes room;
        std::string text;
    };
    const Case cases[] = {
        // 8-byte header, action area "2 9", Idle script empty, no Input
        // script: the NUM of set runs off the end.
        {"number_cut", {2, 0, 0, 0, 0, 0, 0, 0, 2, 9}, argumentsRanPast},
        {"message_offset_cut", {2, 0, 0, 0, 0, 0, 0, 0, 4, 1}, "\tstop();\n" + std::string(argumentsRanPast)},
        {"message_without_zero", buildRoom({{1, 0, 0, 0xff}, {0xff}, {0xff}, {'a', 'b'}}),
         messageRanPast},
        {"message_offset_past_data", buildRoom({{1, 9, 0, 0xff}, {0xff}, {0xff}, {'a', 0}}),
         messageRanPast},
        // Lines before the cut-off action stay; no warning follows.
        {"earlier_lines_stay", buildRoom({{4, 1, 0x40, 0, 0xff}, {0xff}, {0xff}, {'a', 0}}),
         "\tstop();\n" + std::string(messageRanPast)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.actions(c.room, 0), c.text);
    }
}

TEST_F(Actions, CutOffActionEndsTheScriptListing)
{
    // Idle script: an action call whose message runs off, then a return that
    // is never listed.
    Bytes room = buildRoom({{1, 5, 0, 0xff}, {0xfb, 0xfe, 0, 0, 0xff}, {0xff}, {'a', 0}});
    EXPECT_EQ(lister.idle(room), "{\nError: Message text ran past the end of the room data!\n");
}

}  // namespace
