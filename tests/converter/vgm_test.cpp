/*
 * Checks the header bytes that buildVgmHeader computes from the stream length, tag length, sample
 * count and kind of ending. The header() helper turns the result into a vector, so that one test
 * can compare it whole with oneTickHeader() and another can read single fields with le32At. No
 * command stream or tag is built here, because the function takes just their lengths.
 */
#include "converter/vgm.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/converter/vgm_bytes.h"

namespace {

std::vector<uint8_t> header(uint32_t streamLength, uint32_t tagLength, uint32_t totalSamples, SoundEnd end)
{
    VgmHeader built = buildVgmHeader(streamLength, tagLength, totalSamples, end);
    return std::vector<uint8_t>(built.begin(), built.end());
}

// The header of the shortest file: a four-byte stream of one tick, no tag.
TEST(BuildVgmHeader, ShortestFileByteForByte)
{
    EXPECT_EQ(header(4, 0, 2422, SoundEnd::Unterminated), oneTickHeader());
}

TEST(BuildVgmHeader, FieldsFollowLengthsAndEnd)
{
    struct Case {
        const char* name;
        uint32_t streamLength, tagLength, totalSamples;
        SoundEnd end;
        uint32_t endOffset, gd3Offset, loopOffset, loopSamples;
    };
    // Offsets count from their own field: with a 64-byte header, stream 1000 and tag 50, the end
    // is 64 + 1000 + 50 - 0x04 = 1110 and the tag 64 + 1000 - 0x14 = 1044.
    const std::vector<Case> cases = {
        {"no_tag", 4, 0, 2422, SoundEnd::Stop, 64, 0, 0, 0},
        {"tag_after_short_stream", 4, 40, 2422, SoundEnd::Stop, 104, 0x30, 0, 0},
        {"loop", 1000, 0, 123456, SoundEnd::Loop, 1060, 0, 0x24, 123456},
        {"loop_and_tag", 70000, 2212, 9999999, SoundEnd::Loop, 72272, 70044, 0x24, 9999999},
        {"unterminated_like_stop", 1000, 50, 7, SoundEnd::Unterminated, 1110, 1044, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> h = header(c.streamLength, c.tagLength, c.totalSamples, c.end);
        EXPECT_EQ(le32At(h, 0x04), c.endOffset) << c.name;
        EXPECT_EQ(le32At(h, 0x14), c.gd3Offset) << c.name;
        EXPECT_EQ(le32At(h, 0x18), c.totalSamples) << c.name;
        EXPECT_EQ(le32At(h, 0x1C), c.loopOffset) << c.name;
        EXPECT_EQ(le32At(h, 0x20), c.loopSamples) << c.name;
        EXPECT_EQ(le32At(h, 0x34), 0x0Cu) << c.name;
    }
}

// Compares whole headers, so a difference in a field that the table above does not read also
// fails.
TEST(BuildVgmHeader, StopAndUnterminatedAgree)
{
    EXPECT_EQ(header(321, 44, 98765, SoundEnd::Stop), header(321, 44, 98765, SoundEnd::Unterminated));
}

}  // namespace
