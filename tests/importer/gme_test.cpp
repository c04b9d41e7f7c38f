// VGM files as trackers and other players write them, made into sounds by
// vgmtosnd and back into VGM by sndtovgm, then played by libgme beside the
// originals: the same length within one tick, and at the end of every tick
// the same pitch and level.

#include <gme/gme.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/importer/vgm_builder.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int sampleRate = 44100;
constexpr double tickSamples = 7569408.0 / 3125;
constexpr size_t window = 1000;  // the end of each tick that is compared: a few periods of every tone
constexpr size_t settle = 300;   // how long the player's filters ring after a write
constexpr size_t lead = 100;     // how early libgme's output follows a write: its resampler looks ahead
constexpr double silent = 300;   // RMS below which a channel counts as off

uint64_t tickStart(uint64_t tick)
{
    return tick * 7569408 / 3125;
}

struct EmuDeleter {
    void operator()(Music_Emu* emu) const { gme_delete(emu); }
};
using Emu = std::unique_ptr<Music_Emu, EmuDeleter>;

struct Render {
    std::vector<double> left;
    int lengthMs = 0;
};

Render render(const std::string& path, size_t samples)
{
    Render result;
    Music_Emu* raw = nullptr;
    EXPECT_EQ(gme_open_file(path.c_str(), &raw, sampleRate), nullptr) << path;
    Emu emu(raw);
    if (!emu) {
        return result;
    }
    gme_info_t* info = nullptr;
    EXPECT_EQ(gme_track_info(emu.get(), &info, 0), nullptr);
    result.lengthMs = info->length;
    gme_free_info(info);
    gme_ignore_silence(emu.get(), 1);
    EXPECT_EQ(gme_start_track(emu.get(), 0), nullptr);
    std::vector<short> stereo(2 * samples);
    EXPECT_EQ(gme_play(emu.get(), static_cast<int>(stereo.size()), stereo.data()), nullptr);
    for (size_t i = 0; i < samples; ++i) {
        result.left.push_back(stereo[2 * i]);
    }
    return result;
}

struct Heard {
    double level = 0;   // RMS about the mean
    double period = 0;  // samples between rising crossings of the mean; 0 when too few
};

Heard hear(const std::vector<double>& left, size_t from, size_t to)
{
    double mean = 0;
    for (size_t i = from; i < to; ++i) {
        mean += left[i];
    }
    mean /= static_cast<double>(to - from);
    Heard heard;
    double energy = 0;
    size_t first = 0;
    size_t last = 0;
    int crossings = 0;
    for (size_t i = from; i < to; ++i) {
        energy += (left[i] - mean) * (left[i] - mean);
        if (i > from && left[i - 1] < mean && left[i] >= mean) {
            if (crossings == 0) {
                first = i;
            }
            last = i;
            ++crossings;
        }
    }
    heard.level = std::sqrt(energy / static_cast<double>(to - from));
    if (crossings >= 3) {
        heard.period = static_cast<double>(last - first) / (crossings - 1);
    }
    return heard;
}

// Converts `vgm` (written as `name`) with vgmtosnd and back with sndtovgm,
// plays both and compares them at the end of every tick in which the
// original writes nothing near that end.
void expectSoundsTheSame(const VgmBuilder& vgm, const std::vector<uint8_t>& file, const std::string& name)
{
    TempDir dir;
    dir.write("original.vgm", vgm.bytes());
    dir.write(name, file);
    RunResult toSound = runProgram(VGMTOSND_PATH, {name, "SND.1"}, dir.path());
    ASSERT_EQ(toSound.status, 0) << toSound.err;
    RunResult toVgm = runProgram(SNDTOVGM_PATH, {"SND.1", "converted.vgm"}, dir.path());
    ASSERT_EQ(toVgm.status, 0) << toVgm.err;

    size_t samples = static_cast<size_t>(vgm.samples);
    Render original = render((dir / "original.vgm").string(), samples);
    Render converted = render((dir / "converted.vgm").string(), samples);
    ASSERT_EQ(original.left.size(), samples);
    ASSERT_EQ(converted.left.size(), samples);
    EXPECT_LE(std::abs(original.lengthMs - converted.lengthMs), static_cast<int>(1000 * tickSamples / sampleRate) + 1)
        << name;

    int compared = 0;
    int sounding = 0;
    for (uint64_t tick = 0; tickStart(tick + 1) <= samples; ++tick) {
        size_t to = static_cast<size_t>(tickStart(tick + 1)) - lead;
        size_t from = to - window;
        bool writesNear = std::any_of(vgm.writeSamples.begin(), vgm.writeSamples.end(),
                                      [&](uint64_t at) { return at + settle >= from && at < to + lead; });
        if (writesNear) {
            continue;
        }
        ++compared;
        Heard heardOriginal = hear(original.left, from, to);
        Heard heardConverted = hear(converted.left, from, to);
        if (heardOriginal.level < silent) {
            EXPECT_LT(heardConverted.level, silent) << name << " tick " << tick;
            continue;
        }
        ++sounding;
        EXPECT_NEAR(heardConverted.level, heardOriginal.level, 0.1 * heardOriginal.level) << name << " tick " << tick;
        EXPECT_NEAR(heardConverted.period, heardOriginal.period, 0.015 * heardOriginal.period)
            << name << " tick " << tick;
    }
    // Many ticks are heard, and most of those sound.
    EXPECT_GT(compared, static_cast<int>(static_cast<double>(samples) / tickSamples) / 3) << name;
    EXPECT_GT(sounding, compared / 2) << name;
}

// Tone periods for 3579545 Hz, and a tune over them.
constexpr uint16_t melody[] = {427, 339, 285, 254, 285, 339, 427, 508};

uint8_t latch(int reg, uint16_t value)
{
    return static_cast<uint8_t>(0x80 | reg << 4 | (value & 0x0F));
}

uint8_t data(uint16_t period)
{
    return static_cast<uint8_t>(period >> 4);
}

// A tracker at 60 Hz: a note every 8 frames, its volume falling every 4.
VgmBuilder trackerAt60Hz()
{
    VgmBuilder vgm;
    for (int note = 0; note < 16; ++note) {
        uint16_t period = melody[note % 8];
        vgm.psg({latch(0, period), data(period), 0x90});
        for (int frame = 1; frame < 8; ++frame) {
            vgm.frames60(1);
            if (frame % 4 == 0) {
                vgm.psg({static_cast<uint8_t>(0x90 | frame / 4)});
            }
        }
        vgm.frames60(1);
    }
    vgm.psg({0x9F}).frames60(6);
    return vgm.end();
}

TEST(GmeHearsTheSame, TrackerFrameWaits)
{
    VgmBuilder vgm = trackerAt60Hz();
    expectSoundsTheSame(vgm, vgm.bytes(), "tune.vgm");
}

TEST(GmeHearsTheSame, GzippedTracker)
{
    VgmBuilder vgm = trackerAt60Hz();
    TempDir dir;
    dir.write("tune.vgm", vgm.bytes());
    RunResult packed = runProgram(GZIP_PATH, {"-9", "-c", "tune.vgm"}, dir.path());
    ASSERT_EQ(packed.status, 0) << packed.err;
    expectSoundsTheSame(vgm, std::vector<uint8_t>(packed.out.begin(), packed.out.end()), "tune.vgz");
}

// A player at 44.1 kHz: waits of any length, some of them split into 0x7n
// pieces, on tone channel 1.
TEST(GmeHearsTheSame, SampleWaitsAndShortWaits)
{
    VgmBuilder vgm;
    for (int note = 0; note < 20; ++note) {
        uint16_t period = melody[(note * 3) % 8];
        vgm.psg({latch(2, period), data(period), static_cast<uint8_t>(0xB0 | (note % 4))});
        vgm.wait(static_cast<uint16_t>(3000 + 997 * (note % 5))).shortWait(16).shortWait(static_cast<uint8_t>(1 + note % 16));
    }
    vgm.psg({0xBF}).wait(5000);
    expectSoundsTheSame(vgm.end(), vgm.bytes(), "tune.vgm");
}

// A chip clocked at 4 MHz: the periods that sound the melody there.
TEST(GmeHearsTheSame, AnotherClock)
{
    VgmBuilder vgm;
    vgm.psgClock = 4000000;
    for (int note = 0; note < 16; ++note) {
        auto period = static_cast<uint16_t>(std::lround(melody[note % 8] * 4000000.0 / 3579545));
        vgm.psg({latch(4, period), data(period), 0xD1});
        vgm.frames50(9);
    }
    vgm.psg({0xDF}).frames50(5);
    expectSoundsTheSame(vgm.end(), vgm.bytes(), "tune.vgm");
}

// A data block first, then a second chip's (an AY8910's) writes and Game
// Gear stereo between the SN76489's. (A second SN76489's writes, 0x30, are
// left to the core's tests: libgme 0.6.3 fails an assertion on them in a
// file with one SN76489.)
TEST(GmeHearsTheSame, DataBlockAndSecondChip)
{
    VgmBuilder vgm;
    vgm.raw({0x67, 0x66, 0x00, 4, 0, 0, 0, 0x80, 0x81, 0x82, 0x83});
    for (int note = 0; note < 12; ++note) {
        uint16_t period = melody[(note * 5) % 8];
        vgm.raw({0xA0, 0x07, 0x38, 0x4F, 0xFF});
        vgm.psg({latch(0, period), data(period), 0x92});
        vgm.raw({0x4F, 0x33});
        vgm.wait(7000);
    }
    vgm.psg({0x9F}).wait(4000);
    expectSoundsTheSame(vgm.end(), vgm.bytes(), "tune.vgm");
}

}  // namespace
