// A room laid out with new message texts: with none, it is the room itself,
// byte for byte; with some, every message keeps its place in the area's
// order, places inside others stay their tails where the new text allows,
// and every message offset of the action records follows its text.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "lister/message_area.h"
#include "sample/image_builder.h"
#include "sample/room_assembler.h"
#include "sample/sample_game.h"
#include "tests/assembler/assembler_fixture.h"
#include "tests/assembler/random_rooms.h"
#include "translator/action_walk.h"
#include "translator/room_relay.h"

namespace {

constexpr uint8_t printCode = 0;

NameTables printOnly()
{
    NameTables names;
    clearNameTables(names);
    names.actions[printCode] = {"print", {ArgType::MsgOfs}};
    return names;
}

// Three sequences, each printing one place: message 0 at 0, the place 3
// bytes into it, and message 1.
Bytes roomPrinting(uint16_t first, uint16_t second, uint16_t third, const std::string& area)
{
    ActionArea actions;
    for (uint16_t offset : {first, second, third}) {
        actions.add({action(printCode, messageArg(offset))});
    }
    const Bytes idle = join({idleCall({}, 0), idleCall({}, 4), idleCall({}, 8), scriptReturn()});
    return roomBytes({actions.bytes, idle, scriptReturn(), Bytes(area.begin(), area.end())});
}

std::vector<RoomMessage> messagesOf(const LoadedRoom& room, const ActionWalk& walk)
{
    std::vector<RoomMessage> messages = splitMessageArea(room);
    std::vector<size_t> places = walk.messageOffsets;
    std::sort(places.begin(), places.end());
    addMessagePlaces(messages, room, places);
    return messages;
}

RelaidRoom relaid(const Bytes& file, const NameTables& names, const std::map<size_t, std::string>& texts)
{
    const LoadedRoom room = loadRoom(file);
    const ActionWalk walk = walkActionArea(room, names);
    return relayRoom(room, walk, messagesOf(room, walk), texts);
}

TEST(RoomRelay, PlacesInsideMessagesStayTailsWhereTheTextAllows)
{
    using namespace std::string_literals;
    const Bytes original = roomPrinting(0, 3, 7, "abcdef\0gh\0"s);
    struct Case {
        const char* what;
        std::map<size_t, std::string> texts;
        Bytes expected;
    };
    const Case cases[] = {
        {"nothing new", {}, original},
        {"a message that keeps its tail", {{0, "xyzdef"}}, roomPrinting(0, 3, 7, "xyzdef\0gh\0"s)},
        {"a longer one", {{0, "long text def"}, {7, "ij"}}, roomPrinting(0, 10, 14, "long text def\0ij\0"s)},
        {"a message that loses it", {{0, "hello"}}, roomPrinting(0, 9, 6, "hello\0gh\0def\0"s)},
        {"a shorter tail", {{3, "ef"}}, roomPrinting(0, 4, 7, "abcdef\0gh\0"s)},
        {"a tail of its own", {{3, "zz"}}, roomPrinting(0, 10, 7, "abcdef\0gh\0zz\0"s)},
        {"an emptied message", {{0, ""}, {3, ""}}, roomPrinting(0, 0, 1, "\0gh\0"s)},
    };
    for (const Case& c : cases) {
        const RelaidRoom room = relaid(original, printOnly(), c.texts);
        EXPECT_EQ(room.error, "") << c.what;
        EXPECT_EQ(room.file, c.expected) << c.what;
    }
}

TEST(RoomRelay, RefusesWhatCannotBeLaidOut)
{
    using namespace std::string_literals;
    const Bytes original = roomPrinting(0, 3, 7, "abcdef\0gh\0"s);
    NameTables twoMessages = printOnly();
    twoMessages.actions[printCode].args[1] = ArgType::MsgOfs;
    struct Case {
        const char* what;
        Bytes room;
        NameTables names;
        std::map<size_t, std::string> texts;
        std::string error;
    };
    Bytes cutShort = original;
    cutShort.resize(cutShort.size() - 1);
    const Case cases[] = {
        {"signatures that read the area otherwise", original, twoMessages, {{0, "x"}},
         "the Idle script calls action offset 4, where no record starts"},
        {"an area past the 16-bit length", original, printOnly(), {{0, std::string(70000, 'x')}},
         "the message area grows to 70008 bytes, past the 65535"},
        {"a file cut short", cutShort, printOnly(), {{0, "x"}}, "the header gives a message area of 10 bytes"},
    };
    for (const Case& c : cases) {
        const RelaidRoom room = relaid(c.room, c.names, c.texts);
        EXPECT_TRUE(room.file.empty()) << c.what;
        EXPECT_EQ(room.error.rfind(c.error, 0), 0u) << c.what << ": " << room.error;
    }
}

// Every room the signatures read whole comes back as itself: the sample
// game's, rooms laid out as a game writes them, and rooms of random bytes.
TEST(RoomRelay, NothingNewGivesTheRoomItself)
{
    const RoomTables sample = sampleTables();
    std::vector<std::pair<Bytes, const NameTables*>> rooms;
    for (const SampleRoom& room : sampleGame().rooms) {
        rooms.emplace_back(roomBytes(room.room), &sample.names);
    }
    const RoomTables awkward = awkwardTables();
    std::mt19937 random(26);
    constexpr int roomsOfEachKind = 150;
    for (int i = 0; i < roomsOfEachKind; ++i) {
        rooms.emplace_back(structuredRoom(random), &awkward.names);
        rooms.emplace_back(noisyRoom(random), &awkward.names);
    }
    size_t whole = 0;
    for (const auto& [file, names] : rooms) {
        const RelaidRoom room = relaid(file, *names, {});
        if (room.error.empty()) {
            ++whole;
            EXPECT_EQ(room.file, file);
        }
    }
    EXPECT_GE(whole, static_cast<size_t>(roomsOfEachKind));  // every structured room at least
}

}  // namespace
