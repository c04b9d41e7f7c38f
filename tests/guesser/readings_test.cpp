// What one room tells before any signature is known, and the readings of
// its stretches: loose, exact and settled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guesser/narrowing.h"
#include "guesser/readings.h"
#include "guesser/room_evidence.h"
#include "sample/image_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t callOpcode = 0xfb;  // an Idle test with no conditions that calls a sequence
constexpr uint8_t listEnd = 0xfe;
constexpr uint8_t scriptEnd = 0xff;

// A room whose Idle script calls each of `calls` and whose Input script
// is a return.
Bytes roomCalling(const Bytes& actions, const std::vector<uint16_t>& calls, const Bytes& messages = {})
{
    Bytes idle;
    for (uint16_t call : calls) {
        idle.insert(idle.end(), {callOpcode, listEnd, static_cast<uint8_t>(call), static_cast<uint8_t>(call >> 8)});
    }
    idle.push_back(scriptEnd);
    return roomBytes({actions, idle, {scriptEnd}, messages});
}

LayoutId layout(std::initializer_list<ArgType> types)
{
    ActionSignature signature{"x", {}};
    size_t slot = 0;
    for (ArgType type : types) {
        signature.args[slot++] = type;
    }
    return layoutOfSignature(signature);
}

const LayoutId none = layout({});
const LayoutId number = layout({ArgType::Num});
const LayoutId twoNumbers = layout({ArgType::Num, ArgType::Num});
const LayoutId message = layout({ArgType::MsgOfs});

// A room's bytes and what it tells; the evidence looks into the bytes.
struct Room {
    Bytes file;
    RoomEvidence evidence;
};

Room roomOfCalls(const Bytes& actions, const std::vector<uint16_t>& calls, const Bytes& messages = {})
{
    Room room{roomCalling(actions, calls, messages), {}};
    room.evidence = roomEvidence({"RM.1", room.file});
    return room;
}

Candidates anyLayout()
{
    Candidates candidates;
    candidates.fill(allLayouts);
    return candidates;
}

TEST(RoomEvidence, CallsSplitTheAreaAndMessagesStartAfterZeros)
{
    // Idle: a call of offset 3 with a condition on variable 9 and an else
    // branch holding a call of offset 0; Input: a said test calling 3.
    const Bytes idle = {callOpcode, 9, 1, listEnd, 3, 0, 0xfe, 4, 0, callOpcode, listEnd, 0, 0, scriptEnd};
    const Bytes input = {7, 250, listEnd, 3, 0, scriptEnd};
    const Bytes file = roomBytes({{1, 2, 0xff, 5, 0xff}, idle, input, {'a', 0, 0, 'b', 'c', 0, 'd'}});
    const RoomEvidence room = roomEvidence({"RM.4", file});
    ASSERT_EQ(room.stretches.size(), 2U);
    EXPECT_EQ(room.stretches[0].begin, 0U);
    EXPECT_EQ(room.stretches[0].end, 3U);
    EXPECT_EQ(room.stretches[1].end, 5U);
    EXPECT_TRUE(room.testedVariables[9]);
    EXPECT_EQ(room.testedVariables.count(), 1U);
    // Whole messages at 0, 2 and 3; "d" has no end.
    EXPECT_EQ(room.messageCount, 3U);
}

TEST(RoomEvidence, ACallPastTheAreaHoldsNothingToRead)
{
    const Room built = roomOfCalls({5, 0xff}, {0, 9});
    const RoomEvidence& room = built.evidence;
    ASSERT_EQ(room.stretches.size(), 1U);
    EXPECT_EQ(room.stretches[0].end, 2U);
}

// A byte above 67 right after a code can only be its argument.
TEST(LooseReadings, AnArgumentThatCanBeNoCodeFixesTheLayout)
{
    const Room built = roomOfCalls({5, 0xc8, 0xff}, {0});
    const RoomEvidence& room = built.evidence;
    const LooseReadings readings = looseReadings(room, room.stretches[0], anyLayout());
    ASSERT_TRUE(readings.readable);
    EXPECT_EQ(readings.allowed[5], setOf(number));
}

// A 255 inside a stretch may end the called sequence: what follows is a
// sequence no script calls, read like any other. 5() 255 6() 255 reads,
// as do 5(FF) 6() 255 and 5(FF, 06) 255.
TEST(LooseReadings, AStretchMayHoldSequencesNoScriptCalls)
{
    const Room built = roomOfCalls({5, 0xff, 6, 0xff}, {0});
    const RoomEvidence& room = built.evidence;
    ASSERT_EQ(room.stretches.size(), 1U);
    const LooseReadings readings = looseReadings(room, room.stretches[0], anyLayout());
    ASSERT_TRUE(readings.readable);
    EXPECT_EQ(readings.allowed[5], setOf(none) | setOf(number) | setOf(twoNumbers));
    Layouts layouts{};
    const SettledReading settled = settledReading(room, layouts);
    EXPECT_EQ(settled.fault, ReadingFault::None);
    EXPECT_EQ(settled.uncalledStarts, 1U);
    ASSERT_EQ(settled.records.size(), 2U);
    EXPECT_EQ(settled.records[1].code, 6);
}

// Each occurrence may take its own layout in a loose reading, not in an
// exact one: 5() 5(C8) reads loosely, only 5(05, C8) exactly.
TEST(ExactReadings, EveryOccurrenceOfACodeTakesOneLayout)
{
    const Room built = roomOfCalls({5, 5, 0xc8, 0xff}, {0});
    const RoomEvidence& room = built.evidence;
    EXPECT_EQ(looseReadings(room, room.stretches[0], anyLayout()).allowed[5], setOf(none) | setOf(twoNumbers));
    const ExactReadings exact = exactReadings(room, room.stretches[0], anyLayout(), exactReadingLimit);
    ASSERT_TRUE(exact.complete);
    ASSERT_EQ(exact.readings.size(), 1U);
    ASSERT_EQ(exact.readings[0].size(), 1U);
    EXPECT_EQ(exact.readings[0][0].layout, twoNumbers);
}

TEST(ExactReadings, AListTooLongIsIncomplete)
{
    const Room built = roomOfCalls({1, 2, 3, 4, 5, 6, 0xff}, {0});
    const RoomEvidence& room = built.evidence;
    EXPECT_FALSE(exactReadings(room, room.stretches[0], anyLayout(), 3).complete);
}

// Message offsets must name the start of a message.
TEST(LooseReadings, AMessageOffsetNamesAMessageStart)
{
    const Bytes messages = {'h', 'i', 0, 'y', 'o', 0};
    const Room namedRoom = roomOfCalls({5, 3, 0, 0xc8, 0xff}, {0}, messages);
    const RoomEvidence& named = namedRoom.evidence;
    EXPECT_NE(looseReadings(named, named.stretches[0], anyLayout()).allowed[5] & setOf(layout({ArgType::MsgOfs, ArgType::Num})), 0U);
    const Room insideRoom = roomOfCalls({5, 4, 0, 0xc8, 0xff}, {0}, messages);
    const RoomEvidence& inside = insideRoom.evidence;
    EXPECT_EQ(looseReadings(inside, inside.stretches[0], anyLayout()).allowed[5] & setOf(layout({ArgType::MsgOfs, ArgType::Num})), 0U);
}

struct FaultCase {
    const char* what;
    Bytes actions;
    std::vector<uint16_t> calls;
    ReadingFault fault;
    size_t faultAt;
};

class SettledReadings : public testing::TestWithParam<FaultCase> {};

// Code 5 takes a message offset, code 1 a number.
TEST_P(SettledReadings, StopAtTheirFirstFault)
{
    const FaultCase& c = GetParam();
    Layouts layouts{};
    layouts[5] = message;
    layouts[1] = number;
    const Room built = roomOfCalls(c.actions, c.calls, {'o', 'k', 0});
    const RoomEvidence& room = built.evidence;
    const SettledReading reading = settledReading(room, layouts);
    EXPECT_EQ(reading.fault, c.fault);
    if (c.fault != ReadingFault::None) {
        EXPECT_EQ(reading.faultAt, c.faultAt);
    }
}

std::string nameOf(const testing::TestParamInfo<FaultCase>& info)
{
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        name += *c == ' ' ? '_' : *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettledReadings,
    testing::Values(FaultCase{"whole", {5, 0, 0, 1, 7, 0xff, 0xff}, {0, 6}, ReadingFault::None, 0},
                    FaultCase{"invalid code", {1, 7, 0x50, 0xff}, {0}, ReadingFault::InvalidCode, 2},
                    FaultCase{"record cut off", {1}, {0}, ReadingFault::RecordCutOff, 0},
                    FaultCase{"no message", {5, 1, 0, 0xff}, {0}, ReadingFault::NoMessage, 0},
                    FaultCase{"call mid sequence", {1, 7, 0xff}, {0, 1}, ReadingFault::CallMidSequence, 1},
                    FaultCase{"unended", {1, 7, 1, 8}, {0}, ReadingFault::Unended, 4},
                    FaultCase{"sequence no script calls", {1, 7, 0xff, 1, 8, 0xff}, {0}, ReadingFault::None, 0},
                    FaultCase{"uncalled sequence unended", {1, 7, 0xff, 1, 8}, {0}, ReadingFault::Unended, 5},
                    FaultCase{"uncalled sequence with an invalid code", {1, 7, 0xff, 0x50, 0xff}, {0},
                              ReadingFault::InvalidCode, 3}),
    nameOf);

// Two rooms: one fixes code 5 to one number; then in the other, code 7
// after it can only take one number too.
TEST(Narrowing, SettledCodesSettleOthers)
{
    const Bytes first = roomCalling({5, 0xc8, 0xff}, {0});
    const Bytes second = roomCalling({5, 3, 7, 0xd0, 0xff}, {0});
    const std::vector<RoomFile> files = {{"RM.0", first}, {"RM.1", second}};
    const DiskEvidence disk = diskEvidence(files);
    StretchConstraints constraints = stretchConstraints(disk, std::vector<bool>(disk.stretches.size(), true));
    Candidates candidates = anyLayout();
    EXPECT_EQ(narrowFully(constraints, candidates), std::nullopt);
    EXPECT_EQ(candidates[5], setOf(number));
    EXPECT_EQ(candidates[7], setOf(number));
}

TEST(Narrowing, RoomsNoLayoutsReadTogetherAreFound)
{
    const Bytes first = roomCalling({5, 0xc8, 0xff}, {0});
    const Bytes second = roomCalling({5, 0xc8, 0xc9, 0xff}, {0});
    const std::vector<RoomFile> files = {{"RM.0", first}, {"RM.1", second}};
    const DiskEvidence disk = diskEvidence(files);
    StretchConstraints constraints = stretchConstraints(disk, std::vector<bool>(disk.stretches.size(), true));
    Candidates candidates = anyLayout();
    EXPECT_NE(narrowFully(constraints, candidates), std::nullopt);
}

}  // namespace
