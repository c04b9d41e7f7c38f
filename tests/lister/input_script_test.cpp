/*
 * Checks the exact text listed for Input scripts: complete ones, ones that end early or lack a
 * return, and ones cut off by the end of the file. Each case is a byte script that buildRoom wraps
 * into a room; Lister::input lists the Idle script first, then returns only the Input part for
 * comparison. One Lister serves all cases of a test, since listing leaves its name and word tables
 * unchanged.
 */
#include <gtest/gtest.h>

#include "tests/lister/lister_fixture.h"

namespace {

// WORDS.BIN with look (code 7) and door (code 0).
const Bytes lookAndDoor = {'l', 'o', 'o', 'k', 0, 1, 0, 7, 'd', 'o', 'o', 'r', 0, 1, 0, 0};

struct InputCase {
    const char* name;
    Bytes input;
    TabbedLines lines;
};

TEST(InputScript, ListsEachOpcode)
{
    // In a condition, the high bit of the second byte means "not equal": 0x05, 0x81 prints v5!=1,
    // while 0x09, 0x02 prints v9==2. In the else case the outer length 8 covers the inner said
    // block (5 bytes) and the closing 0xfe, 0x03, 0x00, which therefore becomes an else of 3 bytes
    // instead of an ignore block.
    const InputCase cases[] = {
        {"return_alone", {0xff}, {{0, "return();"}}},
        {"said_anyword_with_condition", {0xfa, 0x07, 0x05, 0x81, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if (said(anyword,look) && v5!=1) {"}, {0, "}"}, {0, "return();"}}},
        {"said_words_without_entries", {0x41, 0xc8, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if (said((unknown 2 41h),(unknown 3 c8h))) {"}, {0, "}"}, {0, "return();"}}},
        {"position_block", {0xfd, 1, 2, 3, 4, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if (posn(001,002,003,004)) {"}, {0, "}"}, {0, "return();"}}},
        {"position_block_with_condition", {0xfd, 1, 2, 3, 4, 0x09, 0x02, 0xfe, 0x01, 0x00, 0xff},
         {{0, "if (posn(001,002,003,004) && v9==2) {"}, {1, "return();"}, {0, "}"}}},
        {"condition_block_251", {0xfb, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if () {"}, {0, "}"}, {0, "return();"}}},
        {"condition_block_252", {0xfc, 0x01, 0x02, 0xfe, 0x00, 0x00, 0xff},
         {{0, "if (v1==2) {"}, {0, "}"}, {0, "return();"}}},
        {"ignore_block", {0xfe, 0x00, 0x00, 0xff}, {{0, "ignore {"}, {0, "}"}, {0, "return();"}}},
        // The worked example: an else branch that is an ignore block.
        {"else_branch_ignore_block",
         {0xfc, 0x03, 0x02, 0xfe, 0x08, 0x00, 0x07, 0x00, 0xfe, 0x00, 0x00, 0xfe, 0x03, 0x00,
          0xfe, 0x00, 0x00, 0xff},
         {{0, "if (v3==2) {"}, {1, "if (said(look,door)) {"}, {1, "}"}, {0, "} else {"},
          {1, "ignore {"}, {1, "}"}, {0, "}"}, {0, "return();"}}},
    };
    Lister lister;
    lister.defineWords(lookAndDoor);
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.input(buildRoom({{0xff}, {0xff}, c.input, {}})), tabbed(c.lines));
    }
}

TEST(InputScript, EndsAtItsReturnOrTheMessageArea)
{
    struct Case {
        const char* name;
        Bytes idle;
        Bytes input;
        const char* text;
    };
    // A return ends the listing even inside an open block, so no closing brace follows it and the
    // second 255 is not listed.
    const Case cases[] = {
        // The last opcode read carries over from the Idle listing.
        {"empty_after_idle_return", {0xff}, {}, ""},
        {"empty_after_idle_without_return", {0xfd}, {},
         "Error: got past the end of the Input script!\n"},
        {"no_return", {0xff}, {0xfe, 0x00, 0x00},
         "ignore {\n}\nError: got past the end of the Input script!\n"},
        // The Idle script ends on 253; its 255 is the Input script's byte
        // that the one-byte rule moved back onto.
        {"one_byte_input_takes_idle_return", {0xfd, 0xff}, {0x07}, "return();\n"},
        {"return_inside_open_block", {0xff}, {0xfe, 0x05, 0x00, 0xff, 0xff},
         "ignore {\n\treturn();\n"},
    };
    Lister lister;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message area is not empty here, so bytes still follow the Input script; a missing
        // return is thus reported as passing the script's end, not the end of the data.
        EXPECT_EQ(lister.input(buildRoom({{0xff}, c.idle, c.input, {'m', 0}})), c.text);
    }
}

TEST(InputScript, ElementsCutOffByTheEndOfTheData)
{
    const std::string ranPast = "Error: Input script ran past the end of the room data!";
    struct Case {
        const char* name;
        Bytes input;
        TabbedLines lines;
    };
    // The message area is empty, so the script's bytes are the file's last. The leading ignore
    // block in second_word_cut keeps the script longer than one byte; a lone 0x07 would fall under
    // the one-byte rule and start a byte earlier. A block header that is cut prints nothing of
    // itself.
    const Case cases[] = {
        {"second_word_cut", {0xfe, 0x00, 0x00, 0x07}, {{0, "ignore {"}, {0, "}"}, {0, ranPast}}},
        {"condition_list_without_end", {0x07, 0x00, 0x01}, {{0, ranPast}}},
        {"position_bytes_cut", {0xfd, 1, 2}, {{0, ranPast}}},
        {"block_length_cut", {0xfb, 0xfe, 0x04}, {{0, ranPast}}},
        {"else_length_cut", {0x07, 0x00, 0xfe, 0x00, 0x00, 0xfe},
         {{0, "if (said(look,door)) {"}, {0, "}"}, {0, ranPast}}},
    };
    Lister lister;
    lister.defineWords(lookAndDoor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lister.input(buildRoom({{0xff}, {0xff}, c.input, {}})), tabbed(c.lines));
    }
}

}  // namespace
