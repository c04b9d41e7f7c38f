// VGM files the kit did not make, as trackers write them, made into sounds;
// and every way a file can be refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "importer/vgm_import.h"
#include "tests/importer/vgm_builder.h"

namespace {

std::vector<uint8_t> soundOf(std::vector<uint8_t> events)
{
    events.insert(events.begin(), {static_cast<uint8_t>(events.size()), static_cast<uint8_t>(events.size() >> 8)});
    return events;
}

ImportedSound imported(const VgmBuilder& vgm, LoopChoice loop = LoopChoice::AsTheFileSays)
{
    ImportedSound sound = importVgm(vgm.bytes(), loop);
    EXPECT_EQ(sound.error, "");
    return sound;
}

// 60 Hz frames: the write at frame 10 (sample 7350) falls in tick 3, which
// starts at sample 7266, 84 samples (1.9 ms) earlier. 14700 samples are 6.07
// ticks: the last event starts at tick 5.
TEST(TrackerVgm, FrameWaitsGatherIntoTicks)
{
    VgmBuilder vgm;
    vgm.psg({0x8E, 0x0F, 0x90}).frames60(10).psg({0x9F}).frames60(10).end();
    ImportedSound sound = imported(vgm);
    EXPECT_EQ(sound.file, soundOf({3, 0x8E, 0x0F, 0x90, 3, 1, 0x9F, 2, 0, 0}));
    ASSERT_EQ(sound.notes.size(), 1u);
    EXPECT_EQ(sound.notes[0],
              "0 writes replaced by a later one to the same register in their tick; "
              "writes moved by up to 1.9 ms to the start of their tick");
}

// Several writes in one tick keep the last of each register half: the
// volume written three times becomes its last value, the tone's data its
// last. Waits of 0x7n, 0x61 and 50 Hz frames add up as samples.
TEST(TrackerVgm, SameRegisterInOneTickKeepsTheLast)
{
    VgmBuilder vgm;
    vgm.psg({0x90, 0x8E, 0x01}).shortWait(16).psg({0x94, 0x8E, 0x02}).wait(1000).psg({0x98})
        .frames50(2).psg({0x9F}).wait(2422).end();
    // 0x9F at 2780 falls in tick 1 (2422..4843); the end at 5202 is tick 2.15.
    ImportedSound sound = imported(vgm);
    EXPECT_EQ(sound.file, soundOf({3, 0x8E, 0x02, 0x98, 1, 1, 0x9F, 0}));
    ASSERT_EQ(sound.notes.size(), 1u);
    EXPECT_EQ(sound.notes[0].substr(0, 2), "3 ");  // 0x90 and 0x94 by 0x98, 0x01 by 0x02
}

// 300 ticks without a write become a 254-tick duration and an event with no writes.
TEST(TrackerVgm, LongSilenceTakesEventsWithNoWrites)
{
    VgmBuilder vgm;
    vgm.psg({0x9F});
    for (int i = 0; i < 11; ++i) {
        vgm.wait(65535);  // 720885 samples: 297.6 ticks
    }
    // The write at 728270 falls in tick 300 (at 300.66); the end, at 730693,
    // is 301.66 ticks: the sound lasts 302, its last event starts at tick 301.
    vgm.wait(7385).psg({0x90}).wait(2423).end();
    ImportedSound sound = imported(vgm);
    EXPECT_EQ(sound.file, soundOf({1, 0x9F, 254, 0, 46, 1, 0x90, 1, 0, 0}));
}

// Another clock: periods are scaled to the same pitch. 256 at 4 MHz is
// 229.09 at 3579545 Hz: 229 (0xE5), 0.7 cents flat; 1000 at 1 MHz would be
// 3580, past the 1024 the register holds.
TEST(TrackerVgm, OtherClockRescalesPeriods)
{
    VgmBuilder vgm;
    vgm.psgClock = 4000000;
    vgm.psg({0x80, 0x10}).wait(2422).end();
    ImportedSound sound = imported(vgm);
    EXPECT_EQ(sound.file, soundOf({2, 0x85, 0x0E, 0}));
    ASSERT_EQ(sound.notes.size(), 1u);
    EXPECT_EQ(sound.notes[0], "tone periods rescaled from the file's SN76489 clock; largest pitch error 0.7 cents");

    VgmBuilder slow;
    slow.psgClock = 1000000;
    slow.psg({0xC8, 0x3E}).wait(2422).end();  // register 4, period 1000
    ImportedSound clamped = imported(slow);
    EXPECT_EQ(clamped.file, soundOf({2, 0xC0, 0x00, 0}));  // 1024, written as 0
    ASSERT_EQ(clamped.notes.size(), 2u);
    EXPECT_EQ(clamped.notes[1], "1 tone periods outside 1 to 1024 after rescaling, clamped");
}

// A data block, a second chip's writes and Game Gear stereo are skipped and
// counted; the second chip's DAC waits (0x8n) still count as time.
TEST(TrackerVgm, OtherChipsAndDataBlocksAreSkipped)
{
    VgmBuilder vgm;
    vgm.raw({0x67, 0x66, 0x00, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC})
        .raw({0x4F, 0xFF, 0x52, 0x28, 0x00, 0x30, 0x9F})
        .psg({0x90})
        .raw({0x8F, 0x8F})
        .wait(2392)
        .raw({0xA0, 0x07, 0x38})
        .psg({0x9F})
        .wait(2422)
        .end();
    vgm.samples += 30;
    ImportedSound sound = imported(vgm);
    EXPECT_EQ(sound.file, soundOf({1, 0x90, 1, 1, 0x9F, 0}));
    EXPECT_EQ(sound.notes, (std::vector<std::string>{
                               "1 Game Gear stereo writes (the game's sound is mono) skipped",
                               "1 data blocks skipped",
                               "5 commands for chips other than the SN76489 skipped",
                           }));
}

TEST(TrackerVgm, VersionOneOhOneStartsAt0x40)
{
    VgmBuilder vgm;
    vgm.version = 0x101;
    vgm.psg({0x90}).wait(4844).end();
    EXPECT_EQ(imported(vgm).file, soundOf({1, 0x90, 1, 0, 0}));
}

struct LoopCase {
    const char* name;
    bool loopAfterWrite;
    LoopChoice choice;
    std::vector<uint8_t> sound;  // empty when refused
};

class Loops : public testing::TestWithParam<LoopCase> {};

TEST_P(Loops, EndByteOrRefusal)
{
    const LoopCase& c = GetParam();
    VgmBuilder vgm;
    vgm.raw({0x67, 0x66, 0x00, 0, 0, 0, 0});  // a data block before the loop plays nothing
    if (!c.loopAfterWrite) {
        vgm.loopHere();
    }
    vgm.psg({0x90}).wait(2422);
    if (c.loopAfterWrite) {
        vgm.loopHere();
    }
    vgm.psg({0x9F}).wait(2422).end();
    ImportedSound sound = importVgm(vgm.bytes(), c.choice);
    if (c.sound.empty()) {
        EXPECT_EQ(sound.error,
                  "loops from a point after its start, and a sound can only repeat whole; "
                  "choose --no-loop or --loop-from-start");
        EXPECT_TRUE(sound.file.empty());
    } else {
        EXPECT_EQ(sound.error, "");
        EXPECT_EQ(sound.file, soundOf(c.sound));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vgm, Loops,
    testing::Values(LoopCase{"from_start", false, LoopChoice::AsTheFileSays, {1, 0x90, 1, 1, 0x9F, 255}},
                    LoopCase{"from_start_no_loop", false, LoopChoice::NoLoop, {1, 0x90, 1, 1, 0x9F, 0}},
                    LoopCase{"from_middle_refused", true, LoopChoice::AsTheFileSays, {}},
                    LoopCase{"from_middle_no_loop", true, LoopChoice::NoLoop, {1, 0x90, 1, 1, 0x9F, 0}},
                    LoopCase{"from_middle_whole", true, LoopChoice::FromStart, {1, 0x90, 1, 1, 0x9F, 255}}),
    [](const testing::TestParamInfo<LoopCase>& test) { return std::string(test.param.name); });

std::vector<uint8_t> withField(std::vector<uint8_t> file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    return file;
}

std::vector<uint8_t> plainVgm()
{
    VgmBuilder vgm;
    return vgm.psg({0x90}).wait(100).end().bytes();  // 0x46 bytes
}

std::vector<uint8_t> soundTooLong()
{
    VgmBuilder vgm;
    for (int i = 0; i < 23000; ++i) {  // 23000 events of 3 bytes
        vgm.psg({static_cast<uint8_t>(0x90 | (i & 1))}).wait(2422);
    }
    return vgm.end().bytes();
}

std::vector<uint8_t> tooManySamples()
{
    VgmBuilder vgm;
    for (int i = 0; i < 65540; ++i) {
        vgm.wait(65535);
    }
    return vgm.end().bytes();
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> file;
    std::string error;
};

class BadVgm : public testing::TestWithParam<BadCase> {};

TEST_P(BadVgm, RefusedWithOneLine)
{
    const BadCase& c = GetParam();
    ImportedSound sound = importVgm(c.file, LoopChoice::AsTheFileSays);
    EXPECT_EQ(sound.error, c.error);
    EXPECT_TRUE(sound.file.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Vgm, BadVgm,
    testing::Values(
        BadCase{"empty", {}, "not a VGM file: it does not begin with \"Vgm \""},
        BadCase{"sound_resource", {3, 0, 1, 0x90, 0}, "not a VGM file: it does not begin with \"Vgm \""},
        BadCase{"header_cut_short", {'V', 'g', 'm', ' ', 0, 0}, "a VGM header is at least 64 bytes long, the file 6"},
        BadCase{"version_1_00", withField(plainVgm(), 0x08, 0x100), "VGM version 1.00, older than 1.01, the first one read here"},
        BadCase{"end_of_file_past_the_end", withField(plainVgm(), 0x04, 0x44),
                "the end-of-file offset points to 0x48, past the file's end at 0x46"},
        BadCase{"data_offset_past_the_end", withField(plainVgm(), 0x34, 0x100),
                "the data offset points to 0x134, outside 0x40 to the file's end at 0x46"},
        BadCase{"data_offset_in_the_header", withField(plainVgm(), 0x34, 0x04),
                "the data offset points to 0x38, outside 0x40 to the file's end at 0x46"},
        BadCase{"gd3_past_the_end", withField(plainVgm(), 0x14, 0x40),
                "the GD3 offset points to 0x54, past the file's end at 0x46"},
        BadCase{"loop_outside_the_commands", withField(plainVgm(), 0x1C, 0x04),
                "the loop offset points to 0x20, outside the commands at 0x40 to 0x46"},
        BadCase{"loop_inside_a_command", withField(plainVgm(), 0x1C, 0x25),
                "the loop offset points to 0x41, inside a command or after the end command"},
        BadCase{"no_sn76489", withField(plainVgm(), 0x0C, 0), "no SN76489 in this VGM file (its clock is 0): a sound is made of SN76489 writes only"},
        BadCase{"unknown_command", VgmBuilder{}.psg({0x90}).raw({0x00, 0x61}).bytes(), "unknown VGM command 0x00 at 0x42"},
        BadCase{"unknown_data_block_marker", VgmBuilder{}.raw({0x67, 0x00, 0, 0, 0, 0, 0}).bytes(), "unknown VGM command 0x67 at 0x40"},
        BadCase{"wait_cut_short", VgmBuilder{}.raw({0x61, 0x10}).bytes(), "the data ends inside the VGM command 0x61 at 0x40"},
        BadCase{"data_block_past_the_end", VgmBuilder{}.raw({0x67, 0x66, 0, 9, 0, 0, 0, 1}).bytes(),
                "the data ends inside the VGM command 0x67 at 0x40"},
        BadCase{"more_samples_than_a_header_counts", tooManySamples(),
                "the waits add up to more than the 4294967295 samples a VGM file can count"},
        BadCase{"sound_over_16_bits", soundTooLong(),
                "the sound would take more than the 65535 bytes of events its 16-bit length field counts"}),
    [](const testing::TestParamInfo<BadCase>& test) { return std::string(test.param.name); });

}  // namespace
