/*
 * Checks how sound bytes become VGM commands, and tests the wait splitter and the PSG shadow on
 * their own. An event is a count, that many PSG bytes and a duration in ticks; duration 0 stops
 * and 255 loops, and one last tick of wait and the end command follow. Tests of the decoder build
 * such a file, decode it and compare the result, either byte for byte or parsed back into waits
 * and PSG writes.
 */
#include "converter/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter/vgm_bytes.h"

namespace {

// Whole samples in one tick of 7569408/3125.
constexpr uint32_t W = 2422;
const std::string warning = "Warning: sound file did not end with a loop or stop byte!\n";

struct Decoded {
    DecodedSound sound;
    std::string console;
};

Decoded decode(const std::vector<uint8_t>& file)
{
    Decoded result;
    result.sound = decodeSound(file, {}, result.console);
    return result;
}

// totalSamples must equal the sum of the waits in commands. The test compares the two separately,
// so a new case has to keep them in step.
struct StreamCase {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<uint8_t> commands;
    uint32_t totalSamples;
    SoundEnd end;
};

class DecodeStream : public testing::TestWithParam<StreamCase> {};

TEST_P(DecodeStream, GivesCommandsSamplesAndEnd)
{
    const StreamCase& c = GetParam();
    Decoded result = decode(c.file);
    EXPECT_EQ(result.sound.commands, c.commands);
    EXPECT_EQ(result.sound.totalSamples, c.totalSamples);
    EXPECT_EQ(result.sound.end, c.end);
    // The warning belongs to Unterminated alone; a loop or a stop must leave the console empty.
    EXPECT_EQ(result.console, c.end == SoundEnd::Unterminated ? warning : "");
}

// A tick is 2422 samples and 658/3125, and the fraction is carried. Five ticks carry 5 * 658 =
// 3290, which passes 3125, so the fifth wait is 2423 and 165 is left. Duration 28 carries 18424,
// five samples and 2799 over: the wait is 28 * 2422 + 5 = 67821, split into 65535 + 2286, and the
// last tick reaches 2799 + 658 = 3457, hence W + 1.
INSTANTIATE_TEST_SUITE_P(
    Sounds, DecodeStream,
    testing::Values(
        StreamCase{"empty_file", {}, Commands().wait(W).end().bytes, W, SoundEnd::Unterminated},
        StreamCase{"one_byte_file", {0x01}, Commands().wait(W).end().bytes, W, SoundEnd::Unterminated},
        StreamCase{"length_field_only", {0x00, 0x00}, Commands().wait(W).end().bytes, W,
                   SoundEnd::Unterminated},
        // A count byte and nothing after it: the event is cut short at once.
        StreamCase{"three_byte_file", {0x01, 0x00, 0x00}, Commands().wait(W).end().bytes, W,
                   SoundEnd::Unterminated},
        StreamCase{"loop_first", soundFile({0, 255}), Commands().wait(W).end().bytes, W, SoundEnd::Loop},
        StreamCase{"stop_first", soundFile({0, 0}), Commands().wait(W).end().bytes, W, SoundEnd::Stop},
        // The fifth tick takes up the carried remainder.
        StreamCase{"five_single_ticks",
                   soundFile({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}),
                   Commands().wait(W).wait(W).wait(W).wait(W).wait(W + 1).wait(W).end().bytes,
                   6 * W + 1, SoundEnd::Stop},
        // A remainder of 658 is too small to lengthen the final tick.
        StreamCase{"remainder_658", soundFile({0, 1, 0, 0}), Commands().wait(W).wait(W).end().bytes,
                   2 * W, SoundEnd::Stop},
        StreamCase{"duration_27_one_wait", soundFile({0, 27, 0, 0}),
                   Commands().wait(65399).wait(W).end().bytes, 65399 + W, SoundEnd::Stop},
        StreamCase{"duration_28_split", soundFile({0, 28, 0, 0}),
                   Commands().wait(65535).wait(2286).wait(W + 1).end().bytes, 67821 + W + 1,
                   SoundEnd::Stop},
        StreamCase{"duration_254_split_in_ten", soundFile({0, 254, 0, 255}),
                   Commands()
                       .wait(65535).wait(65535).wait(65535).wait(65535).wait(65535)
                       .wait(65535).wait(65535).wait(65535).wait(65535).wait(25426)
                       .wait(W).end().bytes,
                   615241 + W, SoundEnd::Loop},
        // PSG bytes of the ending event still go out; nothing after it is read.
        StreamCase{"writes_of_stop_event_sent", soundFile({2, 0x9F, 0x80, 0}),
                   Commands().psg({0x9F, 0x80}).wait(W).end().bytes, W, SoundEnd::Stop},
        StreamCase{"bytes_after_stop_ignored", soundFile({0, 0, 1, 0x9F, 5, 0xFF}),
                   Commands().wait(W).end().bytes, W, SoundEnd::Stop},
        StreamCase{"bytes_after_loop_ignored", soundFile({0, 255, 0, 0}),
                   Commands().wait(W).end().bytes, W, SoundEnd::Loop},
        // A damaged last event: what lies in the file is used, then the data ends.
        StreamCase{"duration_past_end", soundFile({0, 1, 2, 0x90, 0x9F}),
                   Commands().wait(W).psg({0x90, 0x9F}).wait(W).end().bytes, 2 * W,
                   SoundEnd::Unterminated},
        StreamCase{"psg_bytes_past_end", soundFile({5, 0x90, 0x9F}),
                   Commands().psg({0x90, 0x9F}).wait(W).end().bytes, W, SoundEnd::Unterminated},
        StreamCase{"unterminated_after_events", soundFile({1, 0x90, 1}),
                   Commands().psg({0x90}).wait(W).wait(W).end().bytes, 2 * W,
                   SoundEnd::Unterminated}),
    [](const testing::TestParamInfo<StreamCase>& test) { return std::string(test.param.name); });

struct FilterCase {
    const char* name;
    std::vector<uint8_t> events;
    std::vector<uint8_t> written;
};

class PsgFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(PsgFilter, WritesOnlyChangesAndResendsLatch)
{
    const FilterCase& c = GetParam();
    Decoded result = decode(soundFile(c.events));
    ParsedStream stream = parseStream(result.sound.commands, 0);
    ASSERT_TRUE(stream.wellFormed);
    EXPECT_EQ(stream.psgWrites, c.written);
}

// A byte with bit 7 set latches a register; one without it is data for that register. In 80 05 A3
// 80 06 the second 80 changes nothing and is held back, but the chip still has A3 latched, so 80
// must go out before 06. In 80 01 02 02 03 the latch is repeated before 02 and 03, but not before
// 01, which follows it directly.
INSTANTIATE_TEST_SUITE_P(
    Writes, PsgFilter,
    testing::Values(
        // 8E 0F 8E 10 9F 9F: the repeated latch is dropped, goes out again
        // before the changed data byte, and the second 9F is dropped.
        FilterCase{"example_one_event", {6, 0x8E, 0x0F, 0x8E, 0x10, 0x9F, 0x9F, 0},
                   {0x8E, 0x0F, 0x8E, 0x10, 0x9F}},
        FilterCase{"example_spread_over_events",
                   {2, 0x8E, 0x0F, 3, 3, 0x8E, 0x10, 0x9F, 1, 1, 0x9F, 0},
                   {0x8E, 0x0F, 0x8E, 0x10, 0x9F}},
        FilterCase{"unchanged_latch_of_other_register_dropped",
                   {5, 0x80, 0x05, 0xA3, 0x80, 0x06, 0},
                   {0x80, 0x05, 0xA3, 0x80, 0x06}},
        FilterCase{"repeated_latch_alone_dropped", {3, 0x80, 0xA3, 0x80, 0},
                   {0x80, 0xA3}},
        FilterCase{"several_data_bytes_after_one_latch", {5, 0x80, 0x01, 0x02, 0x02, 0x03, 0},
                   {0x80, 0x01, 0x80, 0x02, 0x80, 0x03}},
        FilterCase{"data_before_any_latch_written_alone", {3, 0x05, 0x05, 0x80, 0}, {0x05, 0x80}},
        FilterCase{"data_after_latch_written_just_before", {3, 0x05, 0x80, 0x06, 0},
                   {0x05, 0x80, 0x06}},
        FilterCase{"same_value_other_register_written", {4, 0x80, 0x90, 0xA0, 0x90, 0},
                   {0x80, 0x90, 0xA0}}),
    [](const testing::TestParamInfo<FilterCase>& test) { return std::string(test.param.name); });

TEST(DecodeSound, LengthFieldHasNoEffect)
{
    std::vector<uint8_t> events = {3, 0x8E, 0x0F, 0x9F, 7, 1, 0x9F, 255};
    std::vector<uint8_t> wrongLength = soundFile(events);
    // The field now claims 65535 event bytes where there are 8. Reading must go by the ending
    // event and the real end of the data instead.
    wrongLength[0] = 0xFF;
    wrongLength[1] = 0xFF;
    Decoded right = decode(soundFile(events));
    Decoded wrong = decode(wrongLength);
    EXPECT_EQ(wrong.sound.commands, right.sound.commands);
    EXPECT_EQ(wrong.sound.totalSamples, right.sound.totalSamples);
    EXPECT_EQ(wrong.sound.end, right.sound.end);
}

// After durations adding up to T ticks, the sound lasts (T + 1) ticks rounded
// down to whole samples, however the ticks were split.
TEST(DecodeSound, WaitsNeverDrift)
{
    // Values must lie between 1 and 254, as 0 and 255 would end the sound early.
    const std::vector<std::vector<uint8_t>> durationLists = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {3, 200, 17, 254, 254, 1, 99},
        {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
    };
    for (const std::vector<uint8_t>& durations : durationLists) {
        std::vector<uint8_t> events;
        uint64_t ticks = 0;
        for (uint8_t d : durations) {
            events.insert(events.end(), {0, d});
            ticks += d;
        }
        // The stop lasts one tick of its own, the + 1 in the expected total.
        events.insert(events.end(), {0, 0});
        Decoded result = decode(soundFile(events));
        ParsedStream stream = parseStream(result.sound.commands, 0);
        ASSERT_TRUE(stream.wellFormed);
        uint64_t written = 0;
        for (uint32_t w : stream.waits) {
            // This holds for the durations listed, not for every one: 28 splits into 65535 and
            // 2286, which is below W. A new list must avoid such short last pieces.
            EXPECT_GE(w, W);
            written += w;
        }
        // The product needs 64 bits: the second list has 828 ticks, and 829 * 7569408 is already
        // past 32 bits before the division brings it down to 2008012.
        uint32_t expected = static_cast<uint32_t>((ticks + 1) * 7569408 / 3125);
        EXPECT_EQ(written, expected);
        EXPECT_EQ(result.sound.totalSamples, expected);
    }
}

// A long sound outgrows the first 65536 bytes of commands and is kept whole.
TEST(DecodeSound, LongSoundIsConvertedWhole)
{
    std::vector<uint8_t> events;
    std::vector<uint8_t> psgBytes;
    // Each round adds 202 bytes: a count, 200 PSG bytes and a duration. 324 rounds make 65448, and
    // the stop brings that to 65450, still within the 16-bit length field.
    while (events.size() + 202 <= 65535) {
        events.push_back(200);
        for (int i = 0; i < 200; ++i) {
            // The parity runs on across events, so 80 and 81 alternate without a break and the
            // filter has none of the 64800 bytes to drop.
            uint8_t b = static_cast<uint8_t>(0x80 | (psgBytes.size() & 1));  // each changes slot 1
            events.push_back(b);
            psgBytes.push_back(b);
        }
        events.push_back(1);
    }
    events.insert(events.end(), {0, 0});
    Decoded result = decode(soundFile(events));
    // A PSG write takes two command bytes, so the writes alone come to 129600 bytes, nearly twice
    // the buffer.
    EXPECT_GT(result.sound.commands.size(), commandBufferSize);
    ParsedStream stream = parseStream(result.sound.commands, 0);
    ASSERT_TRUE(stream.wellFormed);
    EXPECT_EQ(stream.length, result.sound.commands.size());
    EXPECT_EQ(stream.psgWrites, psgBytes);
    EXPECT_EQ(result.sound.end, SoundEnd::Stop);
}

// A VGM header counts samples in 32 bits. The sum is kept whole, so a sound
// one tick past that is told apart from one that fits, never wrapped.
TEST(DecodeSound, SamplesPastVgmCountAreTooLong)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        // 64 bits wide, as the second total does not fit 32 and would wrap to 2002.
        uint64_t totalSamples;
        bool tooLong;
    };
    // The longest sound ends 419 samples below 4294967295, less than the 2422 that one more tick
    // needs.
    const std::vector<Case> cases = {
        {"longest_that_fits", soundOfTicks(mostTicksVgmCounts), 4294966876, false},
        {"one_tick_more", soundPastVgmSampleCount(), 4294969298, true},
    };
    for (const Case& c : cases) {
        Decoded result = decode(c.file);
        EXPECT_EQ(result.sound.totalSamples, c.totalSamples) << c.name;
        EXPECT_EQ(result.sound.tooLong, c.tooLong) << c.name;
        // Being too long is a flag beside the ending, not an ending of its own, and decoding
        // prints nothing about it.
        EXPECT_EQ(result.sound.end, SoundEnd::Stop) << c.name;
        EXPECT_EQ(result.console, "") << c.name;
    }
}

TEST(EmitWait, SplitsAt65535)
{
    struct Case {
        uint32_t samples;
        std::vector<uint8_t> commands;
    };
    // One wait counts in 16 bits, so 65535 is its most. 65536 needs a second wait of 1, while 3 *
    // 65535 must give three full waits and no wait of 0 behind them.
    const std::vector<Case> cases = {
        {1, Commands().wait(1).bytes},
        {65535, Commands().wait(65535).bytes},
        {65536, Commands().wait(65535).wait(1).bytes},
        {3 * 65535, Commands().wait(65535).wait(65535).wait(65535).bytes},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> commands;
        emitWait(commands, c.samples);
        EXPECT_EQ(commands, c.commands) << c.samples;
    }
}

// Register r keeps the nibble of its latch byte in slot 2r + 1 and its data byte in slot 2r, so
// 0xDA lands in slot 11 and the 0x7F after it in slot 10. The result tells whether the slot
// changed.
TEST(UpdatePsgShadow, TracksLatchAndSlots)
{
    PsgShadow shadow;
    resetPsgShadow(shadow);
    EXPECT_EQ(shadow.latch, 0);
    for (uint8_t slot : shadow.slots) {
        // A nibble is at most 0x0F and a data byte at most 0x7F, so neither can equal 0xFF, and
        // the first write to a slot counts as a change even when it is zero.
        EXPECT_EQ(slot, 0xFF);
    }
    EXPECT_TRUE(updatePsgShadow(shadow, 0xDA));  // register 5, nibble 0xA
    EXPECT_EQ(shadow.latch, 0xDA);
    EXPECT_EQ(shadow.slots[11], 0x0A);
    EXPECT_TRUE(updatePsgShadow(shadow, 0x7F));  // data for register 5
    EXPECT_EQ(shadow.slots[10], 0x7F);
    EXPECT_FALSE(updatePsgShadow(shadow, 0x7F));
    EXPECT_FALSE(updatePsgShadow(shadow, 0xDA));
    EXPECT_TRUE(updatePsgShadow(shadow, 0xFA));  // register 7, same nibble, other slot
    EXPECT_EQ(shadow.latch, 0xFA);
    EXPECT_FALSE(updatePsgShadow(shadow, 0xDA));  // dropped, yet it is the latch now
    EXPECT_EQ(shadow.latch, 0xDA);
}

}  // namespace
