// The WAV's samples as libgme plays the site's VGM files: as long as asked,
// the tone where the sound plays, the loop played again rather than faded
// or cut, and silence after a sound that stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "site/gme_player.h"
#include "site/sounds.h"
#include "tests/site/converted_sound.h"

namespace {

constexpr uint32_t tick = 7569408 / 3125;

int peak(const std::vector<int16_t>& mono, size_t from, size_t to)
{
    int loudest = 0;
    for (size_t i = from; i < to && i < mono.size(); ++i) {
        loudest = std::max(loudest, std::abs(static_cast<int>(mono[i])));
    }
    return loudest;
}

// A 437 Hz tone at full volume for 20 ticks, then its volume off.
const std::vector<uint8_t> toneEvents = {3, 0x80, 0x10, 0x90, 20, 1, 0x9F};

TEST(GmePlayer, AStoppingSoundPlaysItsToneThenSilence)
{
    std::vector<uint8_t> events = toneEvents;
    events.insert(events.end(), {10, 0, 0});
    SiteSound sound = converted(1, events);
    VgmPlayback playback = playVgm(sound.vgm, wavFrames(sound.totalSamples, false));
    ASSERT_EQ(playback.error, "");
    ASSERT_EQ(playback.mono.size(), sound.totalSamples);
    EXPECT_GT(peak(playback.mono, 0, 20 * tick - 500), 1000);
    EXPECT_LT(peak(playback.mono, 21 * tick, playback.mono.size()), 50);
}

TEST(GmePlayer, ALoopingSoundPlaysItsLoopAgainAtFullVolume)
{
    std::vector<uint8_t> events = toneEvents;
    events.insert(events.end(), {10, 0, 255});
    SiteSound sound = converted(1, events);
    const size_t once = sound.totalSamples;
    VgmPlayback playback = playVgm(sound.vgm, wavFrames(once, true));
    ASSERT_EQ(playback.error, "");
    ASSERT_EQ(playback.mono.size(), 2 * once);
    EXPECT_GT(peak(playback.mono, once + 500, once + 20 * tick - 500), 1000);
    // The player's band-limited steps ring a few samples ahead of the next
    // pass, which would begin right at the end.
    EXPECT_LT(peak(playback.mono, once + 21 * tick, 2 * once - 100), 50);
}

TEST(GmePlayer, SaysWhyItCannotPlayWhatIsNoVgm)
{
    const std::vector<uint8_t> notVgm = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
    VgmPlayback playback = playVgm(notVgm, 100);
    EXPECT_NE(playback.error, "");
    EXPECT_TRUE(playback.mono.empty());
}

}  // namespace
