// The player the README names for a terminal, ffplay, and the ffmpeg it is
// built on, as Debian packages them: they read sndtovgm's files through
// libgme, show the tag, stop a sound that stops and play a looping one on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/converter/vgm_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// A tone on channel 0 at full volume for `ticks` ticks, then the end byte.
std::vector<uint8_t> toneSound(uint8_t ticks, uint8_t endByte)
{
    return soundFile({3, 0x8E, 0x0F, 0x90, ticks, 0, endByte});
}

// A folder with GD3.inf and two converted sounds: "Stops" and "Loops".
class Played : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        dir->write("GD3.inf", utf16le(u"Peeler's Keep\n", true));
        dir->write("stops.snd", toneSound(11, 0));
        dir->write("loops.snd", toneSound(11, 255));
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"stops.snd", "stops.vgm", "Stops"}, {"loops.snd", "loops.vgm", "Loops"}}) {
            RunResult run = runProgram(SNDTOVGM_PATH, args, dir->path());
            EXPECT_EQ(run.status, 0) << run.err;
        }
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    static RunResult probe(const std::string& vgm)
    {
        return runProgram(FFPROBE_PATH,
                          {"-v", "error", "-show_entries", "format=format_name,duration:format_tags=song,game", "-of",
                           "default=noprint_wrappers=1", vgm},
                          dir->path());
    }

    static TempDir* dir;
};

TempDir* Played::dir = nullptr;

TEST_F(Played, FfprobeReadsTheTagAndTheLengthThroughLibgme)
{
    // 12 ticks with the one played at the end: 29066 samples, 0.659 s.
    RunResult stops = probe("stops.vgm");
    EXPECT_EQ(stops.status, 0) << stops.err;
    EXPECT_EQ(stops.out, "format_name=libgme\nduration=0.659000\nTAG:game=Peeler's Keep\nTAG:song=Stops\n");
    // A looping sound has no end.
    RunResult loops = probe("loops.vgm");
    EXPECT_EQ(loops.out, "format_name=libgme\nduration=N/A\nTAG:game=Peeler's Keep\nTAG:song=Loops\n");
}

TEST_F(Played, FfmpegDecodesTheToneAndStopsWhereTheSoundStops)
{
    RunResult decoded = runProgram(FFMPEG_PATH, {"-v", "error", "-i", "stops.vgm", "-f", "s16le", "-ac", "1", "-"},
                                   dir->path());
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const size_t samples = decoded.out.size() / 2;
    // libgme plays in blocks, so the end may run a little past the 29066th sample.
    EXPECT_GE(samples, 29066u);
    EXPECT_LT(samples, 29066u + 4096u);
    int loudest = 0;
    for (size_t i = 0; i + 1 < decoded.out.size(); i += 2) {
        const int sample = static_cast<int16_t>(static_cast<uint8_t>(decoded.out[i]) |
                                                static_cast<uint8_t>(decoded.out[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(sample));
    }
    EXPECT_GT(loudest, 1000) << "the tone is heard";
}

// As the README runs it, with no window; SDL's dummy audio driver stands in
// for a sound card. A sound that stops ends ffplay by itself.
TEST_F(Played, FfplayPlaysASoundThatStopsToItsEnd)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RunResult played = runProgram(FFPLAY_PATH, {"-nodisp", "-autoexit", "-hide_banner", "stops.vgm"}, dir->path());
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.err.find("Input #0, libgme, from 'stops.vgm'"), std::string::npos) << played.err;
    EXPECT_NE(played.err.find("song            : Stops"), std::string::npos) << played.err;
}

}  // namespace
