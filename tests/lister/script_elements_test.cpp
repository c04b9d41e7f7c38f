// One script element read by the routine the listing and the guesser
// share: its kind, its operands and where the next element starts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lister/script_elements.h"

namespace {

// Fields a case leaves out stay zero, empty or false and are still compared, so each case also
// checks that the reader reports nothing extra. Designated initializers must follow the order of
// these members.
struct ElementCase {
    const char* what;
    Script script;
    std::vector<uint8_t> bytes;
    ElementKind kind;
    size_t next;                   // where the cursor is left
    uint16_t actionOffset = 0;     // for the calls
    uint16_t blockLength = 0;      // for the blocks
    // A position counted from the start of the bytes, empty when no whole else length was read.
    // With the cursor at 7 after a length of 3 it is 10, even though that case holds only 8 bytes.
    std::optional<size_t> elseEnd{};
    // Set when the call is whole but the data stops inside its else length; the kind then stays a
    // call instead of becoming CutOff.
    bool elseCutOff = false;
    std::vector<uint8_t> conditions{};
};

class ScriptElements : public testing::TestWithParam<ElementCase> {};

TEST_P(ScriptElements, AreReadWhole)
{
    const ElementCase& c = GetParam();
    ByteReader cursor{c.bytes};
    const ScriptElement element = readScriptElement(c.script, cursor);
    EXPECT_EQ(element.kind, c.kind);
    EXPECT_EQ(cursor.pos, c.next);
    // Half an operand must not show up here: the said call that stops after 0x09 is CutOff with
    // offset 0.
    EXPECT_EQ(element.actionOffset, c.actionOffset);
    EXPECT_EQ(element.blockLength, c.blockLength);
    EXPECT_EQ(element.elseEnd, c.elseEnd);
    EXPECT_EQ(element.elseCutOff, c.elseCutOff);
    // Copied into a vector so that the contents are compared. The closing 254 is not among them:
    // 5, 0x81, 0xfe gives two bytes.
    EXPECT_EQ(std::vector<uint8_t>(element.conditions.begin(), element.conditions.end()), c.conditions);
    if (!c.bytes.empty()) {
        EXPECT_EQ(element.opcode, c.bytes[0]);
    }
}

// GoogleTest needs unique names without spaces, so "idle posn call" becomes idle_posn_call. Two
// cases that differ only in punctuation would clash.
std::string nameOf(const testing::TestParamInfo<ElementCase>& info)
{
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// The script decides what an opcode means: 251 is a call in Idle but a block in Input. Offsets and
// lengths have their low byte first, so 0x34, 0x12 is 0x1234.
INSTANTIATE_TEST_SUITE_P(
    Elements, ScriptElements,
    testing::Values(
        ElementCase{.what = "idle posn call", .script = Script::Idle,
                    .bytes = {10, 20, 30, 40, 5, 0x81, 0xfe, 0x34, 0x12, 0xff},
                    .kind = ElementKind::PositionCall, .next = 9, .actionOffset = 0x1234, .conditions = {5, 0x81}},
        // The else branch ends 3 bytes after its length field.
        ElementCase{.what = "idle call with else", .script = Script::Idle,
                    .bytes = {0xfb, 0xfe, 0x02, 0x00, 0xfe, 0x03, 0x00, 0xff},
                    .kind = ElementKind::ConditionCall, .next = 7, .actionOffset = 2, .elseEnd = 10},
        ElementCase{.what = "else length cut off", .script = Script::Idle, .bytes = {0xfb, 0xfe, 0x02, 0x00, 0xfe, 0x03},
                    .kind = ElementKind::ConditionCall, .next = 6, .actionOffset = 2, .elseCutOff = true},
        ElementCase{.what = "idle condition block", .script = Script::Idle, .bytes = {0xfc, 7, 1, 0xfe, 0x05, 0x00},
                    .kind = ElementKind::ConditionBlock, .next = 6, .blockLength = 5, .conditions = {7, 1}},
        ElementCase{.what = "idle 253 refused", .script = Script::Idle, .bytes = {0xfd, 0xfe},
                    .kind = ElementKind::Refused, .next = 1},
        ElementCase{.what = "ignore block", .script = Script::Idle, .bytes = {0xfe, 0x04, 0x00},
                    .kind = ElementKind::IgnoreBlock, .next = 3, .blockLength = 4},
        ElementCase{.what = "return", .script = Script::Input, .bytes = {0xff, 0xfe}, .kind = ElementKind::Return,
                    .next = 1},
        ElementCase{.what = "said call", .script = Script::Input, .bytes = {7, 250, 0xfe, 0x09, 0x00},
                    .kind = ElementKind::SaidCall, .next = 5, .actionOffset = 9},
        ElementCase{.what = "input 251 is a block", .script = Script::Input, .bytes = {0xfb, 0xfe, 0x02, 0x00},
                    .kind = ElementKind::ConditionBlock, .next = 4, .blockLength = 2},
        ElementCase{.what = "input posn block", .script = Script::Input, .bytes = {0xfd, 1, 2, 3, 4, 0xfe, 0x01, 0x00},
                    .kind = ElementKind::PositionBlock, .next = 8, .blockLength = 1},
        ElementCase{.what = "operands cut off", .script = Script::Input, .bytes = {7, 250, 0xfe, 0x09},
                    .kind = ElementKind::CutOff, .next = 4},
        ElementCase{.what = "no opcode at all", .script = Script::Idle, .bytes = {}, .kind = ElementKind::CutOff,
                    .next = 0}),
    nameOf);

// Idle includes the byte at inputStart because a one-byte Input script can move back onto the Idle
// script's last byte. With Idle bytes 12 to 16, inputStart becomes 16, and Idle must still read
// its own 255 there. Input excludes messageStart.
TEST(ScriptBounds, IdleReadsTheInputStartInputStopsAtTheMessages)
{
    RoomAreas room;
    room.idleStart = 8;
    room.inputStart = 10;
    room.messageStart = 12;
    EXPECT_EQ(scriptStart(Script::Idle, room), 8U);
    EXPECT_EQ(scriptStart(Script::Input, room), 10U);
    EXPECT_TRUE(insideScript(Script::Idle, room, 10));
    EXPECT_FALSE(insideScript(Script::Idle, room, 11));
    EXPECT_TRUE(insideScript(Script::Input, room, 11));
    EXPECT_FALSE(insideScript(Script::Input, room, 12));
}

}  // namespace
