// A sound's events read back from the converter's VGM commands: tones
// from a latch and a data byte, volumes and the noise mode from a latch or
// a data byte, on the tick where they change, and how the sound ends.

#include "differ/sound_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A sound file: the 16-bit length (never read), then the events.
std::vector<uint8_t> sound(std::vector<uint8_t> events)
{
    events.insert(events.begin(), {0, 0});
    return events;
}

TEST(SoundEvents, EachChangeOnItsTickAndTheEnd)
{
    const SoundEvents events = soundEvents(sound({
        3, 0x8E, 0x0F, 0x90, 4,  // channel 0: tone E | F << 4, volume 0; wait 4 ticks
        2, 0xE5, 0x9F, 2,        // noise mode 5, channel 0 silent; wait 2
        2, 0xF0, 0x07, 0,        // channel 3's volume latched 0, then a data byte makes it 7; stop
    }));
    EXPECT_EQ(events.events,
              "tick 0 channel 0 tone 254\n"
              "tick 0 channel 0 volume 0\n"
              "tick 4 channel 0 volume 15\n"
              "tick 4 channel 3 noise 5\n"
              "tick 6 channel 3 volume 7\n"
              "tick 6 stop\n");
    EXPECT_FALSE(events.loops);
    // Six ticks and the one the converter adds: 7 * 7569408 / 3125 samples.
    EXPECT_EQ(events.samples, 16955u);
    EXPECT_EQ(soundLengthText(events), "0.38 s");
}

TEST(SoundEvents, ARepeatAndDataThatRunsOut)
{
    const SoundEvents repeats = soundEvents(sound({1, 0xA5, 255}));
    EXPECT_EQ(repeats.events, "tick 0 channel 1 tone 5\ntick 0 repeat from the start\n");
    EXPECT_TRUE(repeats.loops);
    EXPECT_EQ(soundLengthText(repeats), "0.05 s, then repeats");

    const SoundEvents cut = soundEvents(sound({1, 0xA5, 3, 2, 0xA6}));
    EXPECT_EQ(cut.events, "tick 0 channel 1 tone 5\ntick 3 channel 1 tone 6\ntick 3 data ends without a stop or repeat\n");
}

}  // namespace
