#include <gtest/gtest.h>

#include "tests/lister/lister_fixture.h"

namespace {

struct IdleCase {
    const char* name;
    Bytes actions;
    Bytes idle;
    Bytes input;
    TabbedLines lines;
};

TEST(IdleScript, ListsEachOpcode)
{
    const IdleCase cases[] = {
        {"return_alone", {0xff}, {0xff}, {0xff}, {{0, "return();"}}},
        {"position_test", {0xff}, {10, 20, 30, 40, 0xfe, 0x00, 0x00, 0xff}, {0xff},
         {{0, "if (posn(010,020,030,040)) {"}, {0, "}"}, {0, "return();"}}},
        {"position_test_with_conditions", {0xff},
         {250, 0, 255, 7, 0x05, 0x81, 0x0c, 0x03, 0xfe, 0x00, 0x00, 0xff}, {0xff},
         {{0, "if (posn(250,000,255,007) && v5!=1 && v12==3) {"}, {0, "}"},
          {0, "return();"}}},
        {"condition_call_without_conditions", {0xff}, {0xfb, 0xfe, 0x00, 0x00, 0xff}, {0xff},
         {{0, "{"}, {0, "}"}, {0, "return();"}}},
        {"condition_call", {0xff}, {0xfb, 0x02, 0x03, 0xfe, 0x00, 0x00, 0xff}, {0xff},
         {{0, "if (v2==3) {"}, {0, "}"}, {0, "return();"}}},
        {"condition_block_without_conditions", {0xff}, {0xfc, 0xfe, 0x00, 0x00, 0xff}, {0xff},
         {{0, "if () {"}, {0, "}"}, {0, "return();"}}},
        {"ignore_block", {0xff}, {0xfe, 0x01, 0x00, 0xff}, {0xff},
         {{0, "ignore {"}, {1, "return();"}, {0, "}"}}},
        // 253 is refused at the current depth; the next byte is an opcode.
        {"command_fd_inside_block", {0xff}, {0xfc, 0xfe, 0x01, 0x00, 0xfd, 0xff}, {0xff},
         {{0, "if () {"}, {1, "Error: command FD encountered in Idle script!"}, {0, "}"},
          {0, "return();"}}},
        // The else worked example: the 252 block closes with "} else {".
        {"else_at_block_end", {0xff, 0xff, 0xff},
         {0xfc, 0x05, 0x81, 0xfe, 0x07, 0x00, 0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x04, 0x00,
          0xfb, 0xfe, 0x02, 0x00, 0xff},
         {0xff},
         {{0, "if (v5!=1) {"}, {1, "{"}, {1, "}"}, {0, "} else {"}, {1, "{"}, {1, "}"},
          {0, "}"}, {0, "return();"}}},
    };
    Lister lister;
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.idle(buildRoom({c.actions, c.idle, c.input, {}})), tabbed(c.lines));
    }
}

TEST(IdleScript, EndsAtItsReturnOrPastTheInputStart)
{
    const IdleCase cases[] = {
        {"empty_idle_reads_first_input_byte", {0xff}, {}, {0xff}, {{0, "return();"}}},
        // The Input script's first byte is still an Idle opcode.
        {"missing_return_runs_into_input", {0xff}, {0xfd}, {0xff},
         {{0, "Error: command FD encountered in Idle script!"}, {0, "return();"}}},
        {"got_past_the_end", {0xff}, {0xfd}, {0xfd, 0xff},
         {{0, "Error: command FD encountered in Idle script!"},
          {0, "Error: command FD encountered in Idle script!"},
          {0, "Error: got past the end of the Idle script!"}}},
        {"return_inside_open_blocks", {0xff}, {0xfc, 0xfe, 0x09, 0x00, 0xfe, 0x05, 0x00, 0xff},
         {0xff}, {{0, "if () {"}, {1, "ignore {"}, {2, "return();"}}},
        // A one-byte Input script before an empty Idle script: the Input
        // start lies before the Idle start, so nothing is read at all.
        {"input_start_before_idle_start", {0xff}, {}, {0x07},
         {{0, "Error: got past the end of the Idle script!"}}},
    };
    Lister lister;
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.idle(buildRoom({c.actions, c.idle, c.input, {}})), tabbed(c.lines));
    }
}

TEST(IdleScript, MissingReturnListsBothScriptsToTheInputReturn)
{
    Lister lister;
    EXPECT_EQ(lister.list(buildRoom({{0xff}, {0xfd}, {0xff}, {}})),
              "; ----- Idle script\n"
              "Error: command FD encountered in Idle script!\n"
              "return();\n"
              "\n; ----- Input script\n"
              "return();\n");
}

// Elements cut off by the end of the room data end the Idle listing with one
// error line. The Input script and message area are empty, so the Idle
// script's bytes are the last of the file.
TEST(IdleScript, ElementsCutOffByTheEndOfTheData)
{
    const std::string ranPast = "Error: Idle script ran past the end of the room data!";
    struct Case {
        const char* name;
        Bytes idle;
        TabbedLines lines;
    };
    const Case cases[] = {
        {"no_return_at_end_of_data", {0xfb, 0xfe, 0x00, 0x00}, {{0, "{"}, {0, "}"}, {0, ranPast}}},
        {"position_bytes_cut", {10, 20}, {{0, ranPast}}},
        {"condition_list_without_end", {0xfb, 0x05, 0x81, 0x06}, {{0, ranPast}}},
        {"action_offset_cut", {0xfb, 0xfe, 0x00}, {{0, ranPast}}},
        {"block_length_cut", {0xfc, 0xfe, 0x03}, {{0, ranPast}}},
        {"ignore_length_cut", {0xfe}, {{0, ranPast}}},
        // The action block prints; then the else marker's length is cut.
        {"else_length_cut", {0xfb, 0xfe, 0x00, 0x00, 0xfe, 0x01}, {{0, "{"}, {0, "}"}, {0, ranPast}}},
        // Inside a block the error line is still not indented.
        {"cut_inside_block", {0xfc, 0xfe, 0x09, 0x00, 0xfb, 0x01}, {{0, "if () {"}, {0, ranPast}}},
    };
    Lister lister;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.idle(buildRoom({{0xff}, c.idle, {}, {}})), tabbed(c.lines));
    }
}

}  // namespace
