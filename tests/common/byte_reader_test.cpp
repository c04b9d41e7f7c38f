#include "common/byte_reader.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ByteReader, ReadsLittleEndianAndStopsAtTheEnd)
{
    std::vector<uint8_t> bytes = {0x34, 0x12, 0xff};
    ByteReader in{bytes};
    EXPECT_EQ(in.le16(), 0x1234);
    EXPECT_FALSE(in.ranOut);
    EXPECT_EQ(in.le16(), 0);  // only one byte left: nothing is read
    EXPECT_TRUE(in.ranOut);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.u8(), 0);
}

TEST(ByteReader, TakeGivesTheBytesOrNothing)
{
    std::vector<uint8_t> bytes = {1, 2, 3, 4};
    ByteReader in{bytes};
    in.skip(1);
    std::span<const uint8_t> two = in.take(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], 2);
    EXPECT_EQ(two[1], 3);
    EXPECT_EQ(in.remaining(), 1u);
    EXPECT_TRUE(in.take(2).empty());
    EXPECT_TRUE(in.ranOut);
}

TEST(ByteReader, PositionPastTheDataReadsNothing)
{
    std::vector<uint8_t> bytes = {7};
    ByteReader in{bytes, 5};
    EXPECT_EQ(in.remaining(), 0u);
    // Taking no bytes there must not form a span that starts past the data.
    EXPECT_TRUE(in.take(0).empty());
    EXPECT_FALSE(in.ranOut);
    EXPECT_EQ(in.u8(), 0);
    EXPECT_TRUE(in.ranOut);
}

TEST(ByteReader, NextIsLooksWithoutReading)
{
    std::vector<uint8_t> bytes = {0xfe};
    ByteReader in{bytes};
    EXPECT_TRUE(in.nextIs(0xfe));
    EXPECT_FALSE(in.nextIs(0xff));
    EXPECT_EQ(in.pos, 0u);
    in.skip(1);
    EXPECT_FALSE(in.nextIs(0));  // nothing left: no byte is any value
    EXPECT_FALSE(in.ranOut);
}
