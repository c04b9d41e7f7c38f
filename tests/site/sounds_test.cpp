// Sounds as the site offers them: the channels a sound writes, how it
// ends, how long its WAV plays, and the WAV container.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "site/sounds.h"
#include "site/wav.h"
#include "tests/converter/vgm_bytes.h"
#include "tests/site/converted_sound.h"

namespace {

// `events` runs in groups: a count, that many chip bytes, then a wait in ticks. `channels` is the
// expected text, in the order tone 0 to noise.
struct ChannelCase {
    const char* name;
    std::vector<uint8_t> events;
    const char* channels;
};

class SoundChannels : public testing::TestWithParam<ChannelCase> {};

TEST_P(SoundChannels, NamesEveryChannelWrittenTo)
{
    const ChannelCase& c = GetParam();
    EXPECT_EQ(channelNames(converted(1, c.events).channels), c.channels);
}

// A byte with its top bit set picks a channel through bits 5 and 6: 0xA5 picks tone 1, 0xDF tone
// 2. A byte without it goes to the channel picked last, so 0x12 after 0xA5 adds no name; before
// any pick it counts for tone 0. The case names end up in test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Writes, SoundChannels,
    testing::Values(ChannelCase{"tone_and_volume", {3, 0x80, 0x10, 0x90, 5, 0}, "tone 0"},
                    ChannelCase{"noise", {2, 0xE4, 0xF0, 5, 0}, "noise"},
                    ChannelCase{"data_before_any_latch", {1, 0x10, 5, 0}, "tone 0"},
                    ChannelCase{"data_after_a_latch_goes_with_it", {3, 0xA5, 0x12, 0xDF, 5, 0}, "tone 1, tone 2"},
                    ChannelCase{"all_four", {4, 0x9F, 0xBF, 0xDF, 0xFF, 5, 0}, "tone 0, tone 1, tone 2, noise"},
                    ChannelCase{"no_writes", {0, 5, 0}, "none"}),
    [](const testing::TestParamInfo<ChannelCase>& test) { return std::string(test.param.name); });

TEST(SiteSound, EndsAndLengthAsTheConverterDecodesThem)
{
    SiteSound loop = converted(3, {1, 0x90, 20, 1, 0x9F, 255});
    EXPECT_EQ(loop.ending, SoundEnding::Loop);
    // The wait of 20 ticks plus one for the group that ends in 255 makes 21. A tick is about
    // 2422.2 samples; multiplying before dividing drops the fraction just once, giving 50866.
    EXPECT_EQ(loop.totalSamples, 21u * 7569408 / 3125);
    EXPECT_EQ(loop.warning, "");

    SiteSound stop = converted(3, {0, 0});
    EXPECT_EQ(stop.ending, SoundEnding::Stop);

    SiteSound runsOut = converted(3, {1, 0x90, 7});
    EXPECT_EQ(runsOut.ending, SoundEnding::RunsOut);
    EXPECT_EQ(runsOut.warning, "Warning: sound file did not end with a loop or stop byte!\n");
}

TEST(SiteSound, TitledSndNWhenGd3InfIsThere)
{
    const std::vector<uint8_t> gd3Info = utf16le(u"Game\n", true);
    std::string errors;
    SiteSound titled = convertSound(17, soundFile({0, 0}), std::span<const uint8_t>(gd3Info), errors);
    EXPECT_EQ(errors, "");
    std::vector<uint8_t> title = utf16le(u"SND.17");
    // The two zero bytes end the UTF-16 string, so a longer title such as SND.170 would not match.
    title.insert(title.end(), {0, 0});
    auto found = std::search(titled.vgm.begin(), titled.vgm.end(), title.begin(), title.end());
    EXPECT_NE(found, titled.vgm.end());

    SiteSound untitled = converted(17, {0, 0});
    EXPECT_EQ(le32At(untitled.vgm, 0x14), 0u);  // no tag
}

TEST(SiteSound, AGd3InfThatIsNoUtf16DrawsTheConvertersWarning)
{
    const std::vector<uint8_t> utf8Info = {'G', 'a', 'm', 'e', '\n'};
    std::string errors;
    convertSound(1, soundFile({0, 0}), std::span<const uint8_t>(utf8Info), errors);
    EXPECT_NE(errors.find("GD3.inf is not UTF-16LE"), std::string::npos) << errors;
}

TEST(SiteSound, ASoundTooLongForAVgmHeaderGetsNoVgm)
{
    std::vector<uint8_t> events;
    // A wait of 255 would end the sound as a loop, so 254 is the longest usable. The total is
    // about 4.307 billion samples against a limit near 4.295 billion, so a slightly smaller count
    // would miss the case.
    for (int i = 0; i < 7000; ++i) {  // 7000 * 254 ticks: more than 2^32 samples
        events.insert(events.end(), {0, 254});
    }
    events.insert(events.end(), {0, 0});
    SiteSound sound = converted(1, events);
    EXPECT_TRUE(sound.tooLong);
    EXPECT_GT(sound.totalSamples, 0xFFFFFFFFu);
    EXPECT_TRUE(sound.vgm.empty());
}

TEST(WavLength, OnceOrTheLoopTwiceAndNeverOverAMinute)
{
    const uint32_t minute = 60 * 44100;
    EXPECT_EQ(wavFrames(1000, false), 1000u);
    EXPECT_EQ(wavFrames(1000, true), 2000u);
    // A minute is 2646000 frames; 1323001 played twice would be 2646002 and is cut to the minute.
    EXPECT_EQ(wavFrames(minute / 2 + 1, true), minute);
    EXPECT_EQ(wavFrames(minute + 1, false), minute);
    EXPECT_EQ(wavFrames(0xFFFFFFFF, true), minute);
}

TEST(WavFile, SixteenBitMonoAt44100)
{
    // Two samples make 4 data bytes, so the RIFF size is 36 + 4 = 40 and the byte rate 44100 * 2 =
    // 88200.
    const int16_t samples[] = {1, -2};
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0, 2, 0, 16, 0,
        'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 0, 0xFE, 0xFF,
    };
    EXPECT_EQ(wavFile(samples), expected);
}

}  // namespace
