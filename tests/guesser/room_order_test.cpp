// The guess depends on the set of rooms alone: the same text, byte for
// byte, whatever order the rooms are named in and however often.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/game_files.h"
#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "guesser/room_order.h"
#include "tests/guesser/generated_disk.h"

namespace {

// Two different room names, with first expected to sort ahead of second.
struct NamePair {
    const char* first;
    const char* second;
};

class NaturalOrder : public testing::TestWithParam<NamePair> {};

TEST_P(NaturalOrder, PutsTheFirstNameBeforeTheSecond)
{
    EXPECT_TRUE(namedBefore(GetParam().first, GetParam().second));
    // The swapped call must fail too, so the order is strict and a pair that merely ties does not
    // pass.
    EXPECT_FALSE(namedBefore(GetParam().second, GetParam().first));
}

// By plain bytes RM.10 would come before RM.2, because '1' is less than '2'; comparing 2 with 10
// puts RM.2 first. 18446744073709551616 is 2 to the 64th, one more than a 64-bit integer holds,
// and must still count as larger than 3. In the a/ and b/ pair the earlier text decides, not the
// numbers 7 and 1.
INSTANTIATE_TEST_SUITE_P(Names, NaturalOrder,
                         testing::Values(NamePair{"RM.2", "RM.10"}, NamePair{"RM.9", "RM.9a"},
                                         NamePair{"RM.02", "RM.2"},  // equal numbers: by bytes
                                         NamePair{"RM.3", "RM.18446744073709551616"}, NamePair{"RM", "rm"},
                                         NamePair{"a/RM.7", "b/RM.1"}, NamePair{"RM.1", "RM.1\xff"},
                                         NamePair{"", "0"}));

TEST(RoomsInOrder, DropOnlyARoomGivenTwiceWithTheSameBytes)
{
    const std::vector<uint8_t> one = {1, 2};
    // Longer than one but smaller byte by byte, since the second byte is 1 against 2. Rooms of the
    // same name are therefore expected in order of their bytes, not of their length or place in
    // the list.
    const std::vector<uint8_t> other = {1, 1, 9};
    const std::vector<RoomFile> given = {
        {"RM.10", one}, {"RM.2", one}, {"RM.10", other}, {"RM.2", one}, {"RM.10", one}};
    const std::vector<RoomFile> ordered = roomsInOrder(given);
    // Five rooms go in and two repeats drop out. RM.2 and RM.10 both keep the bytes of one, as
    // their names differ.
    ASSERT_EQ(ordered.size(), 3U);
    EXPECT_EQ(ordered[0].name, "RM.2");
    EXPECT_EQ(ordered[1].name, "RM.10");
    EXPECT_EQ(ordered[1].bytes.size(), other.size());
    EXPECT_EQ(ordered[2].name, "RM.10");
    EXPECT_EQ(ordered[2].bytes.size(), one.size());
}

using Reorder = void (*)(std::vector<RoomFile>& rooms);

struct OrderCase {
    const char* what;
    Reorder reorder;
};

// Compares names as plain strings, so RM.10 comes ahead of RM.2.
void shellOrder(std::vector<RoomFile>& rooms)
{
    std::sort(rooms.begin(), rooms.end(), [](const RoomFile& a, const RoomFile& b) { return a.name < b.name; });
}

void reversed(std::vector<RoomFile>& rooms)
{
    std::reverse(rooms.begin(), rooms.end());
}

// A fixed shuffle: the engine's raw output is the same everywhere.
void shuffled(std::vector<RoomFile>& rooms)
{
    std::mt19937 engine(2024);
    // Swaps each place, from the last down, with one at or before it. The list must hold at least
    // one room, or size() - 1 wraps around.
    for (size_t i = rooms.size() - 1; i > 0; --i) {
        std::swap(rooms[i], rooms[engine() % (i + 1)]);
    }
}

void oneRoomTwice(std::vector<RoomFile>& rooms)
{
    // The copy has the same name and bytes as its source, so it must not count as further
    // evidence.
    rooms.push_back(rooms[rooms.size() / 2]);
    shuffled(rooms);
}

class RoomOrders : public testing::TestWithParam<OrderCase> {};

// Disks with sequences no script calls, one of them with a room the
// guess cannot read whole (an invalid code where its first sequence
// starts), so that the rooms left out are named too.
TEST_P(RoomOrders, GiveTheGuessOfTheNumericOrder)
{
    constexpr DiskShape shape{12, 40, 4, 20, 6};
    constexpr uint8_t invalidCode = 0x50;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("disk of seed " + std::to_string(seed));
        GeneratedDisk disk = generatedDisk(seed, shape);
        // The seed also picks the damaged room, so each disk leaves out a different one.
        disk.rooms[seed][roomHeaderSize] = invalidCode;
        NameTables none;
        clearNameTables(none);
        const std::vector<RoomFile> numeric = roomFiles(disk);
        const std::string expected = guessedDefinitions(guessSignatures(numeric, none));
        // Without this check the comparison below could pass on text that names no left out room.
        ASSERT_NE(expected.find("RM." + std::to_string(seed) + " is not read whole"), std::string::npos) << expected;
        std::vector<RoomFile> rooms = numeric;
        GetParam().reorder(rooms);
        EXPECT_EQ(guessedDefinitions(guessSignatures(rooms, none)), expected);
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so "shell order" becomes
// "shell_order".
std::string nameOf(const testing::TestParamInfo<OrderCase>& info)
{
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        name += *c == ' ' ? '_' : *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Orders, RoomOrders,
                         testing::Values(OrderCase{"shell order", shellOrder}, OrderCase{"reversed", reversed},
                                         OrderCase{"shuffled", shuffled},
                                         OrderCase{"one room twice", oneRoomTwice}),
                         nameOf);

}  // namespace
