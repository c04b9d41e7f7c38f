// The round trip that editing a game rests on: for a room whose listing
// holds no damage lines, scriptlist of scriptasm of the listing prints the
// listing again, byte for byte; and scriptasm of that listing gives the
// same room again (its layout is canonical).

#include <gtest/gtest.h>

#include <random>

#include "sample/sample_game.h"
#include "sample/image_builder.h"
#include "tests/assembler/assembler_fixture.h"
#include "tests/assembler/random_rooms.h"

namespace {

// Asserts the round trip for `room`, listed with `tables`; false when its
// listing describes damage, which the assembler refuses instead.
bool roundTrips(const Bytes& room, const RoomTables& tables, const ListingTables& spellings)
{
    std::string text = listing(room, tables);
    AssembledRoom assembled = assemble(text, spellings);
    if (describesDamage(text)) {
        EXPECT_FALSE(assembled.errors.empty()) << text;
        EXPECT_TRUE(assembled.room.empty());
        return false;
    }
    EXPECT_EQ(errorLines(assembled), "") << text;
    std::string relisted = listing(assembled.room, tables);
    EXPECT_EQ(relisted, text);
    EXPECT_EQ(assemble(relisted, spellings).room, assembled.room);
    return true;
}

bool roundTrips(const Bytes& room, const RoomTables& tables)
{
    return roundTrips(room, tables, listingTables(tables.names, tables.words));
}

TEST(RoundTrip, SampleRoomsWithAndWithoutDefinitions)
{
    RoomTables tables = sampleTables();
    for (const SampleRoom& room : sampleGame().rooms) {
        SCOPED_TRACE("RM." + std::to_string(room.number));
        Bytes bytes = roomBytes(room.room);
        roundTrips(bytes, tables);
        roundTrips(bytes, tablesWithoutDefinitions(tables));
    }
}

// The courtyard and the chapel are laid out as scriptasm lays a room out.
TEST(RoundTrip, SampleSoundRoomsComeBackByteForByte)
{
    RoomTables tables = sampleTables();
    for (int number : {0, 1}) {
        SCOPED_TRACE("RM." + std::to_string(number));
        Bytes room = roomBytes(sampleGame().rooms[static_cast<size_t>(number)].room);
        EXPECT_EQ(assemble(listing(room, tables), tables).room, room);
    }
}

TEST(RoundTrip, RoomsLaidOutAsAGameDoes)
{
    constexpr int rooms = 2000;
    RoomTables tables = awkwardTables();
    RoomTables bare = tablesWithoutDefinitions(tables);
    const ListingTables spellings = listingTables(tables.names, tables.words);
    const ListingTables bareSpellings = listingTables(bare.names, bare.words);
    std::mt19937 random(20251217);
    int sound = 0;
    for (int i = 0; i < rooms && !testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        Bytes room = structuredRoom(random);
        sound += roundTrips(room, tables, spellings) ? 1 : 0;
        roundTrips(room, bare, bareSpellings);
    }
    EXPECT_EQ(sound, rooms);  // a room laid out like this lists without damage
}

TEST(RoundTrip, RoomsOfRandomBytes)
{
    constexpr int rooms = 5000;
    RoomTables tables = awkwardTables();
    const ListingTables spellings = listingTables(tables.names, tables.words);
    std::mt19937 random(1217);
    int sound = 0;
    for (int i = 0; i < rooms && !testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        sound += roundTrips(noisyRoom(random), tables, spellings) ? 1 : 0;
    }
    EXPECT_EQ(sound, rooms);  // their elements are odd, but whole
}

}  // namespace
