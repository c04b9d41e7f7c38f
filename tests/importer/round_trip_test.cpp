// sndtovgm S a.vgm; vgmtosnd a.vgm T; sndtovgm T b.vgm must give a.vgm and
// b.vgm byte for byte equal, for the sample disk's sounds and for two thousand
// of generated sounds that vary what real ones vary: which registers an
// event writes and in what order, tone writes as latch and data, latch
// alone or data alone, writes that change nothing, events with no writes,
// silences longer than one duration byte, stop, loop, data that runs out
// or is cut inside an event, bytes after the end, a wrong length field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "converter/sound.h"
#include "converter/vgm.h"
#include "importer/vgm_import.h"
#include "sample/image_builder.h"
#include "sample/sample_game.h"

namespace {

// What sndtovgm writes for `sound` without a tag.
std::vector<uint8_t> vgmOf(const std::vector<uint8_t>& sound)
{
    std::string console;
    DecodedSound decoded = decodeSound(sound, {}, console);
    VgmHeader header = buildVgmHeader(static_cast<uint32_t>(decoded.commands.size()), 0,
                                      static_cast<uint32_t>(decoded.totalSamples), decoded.end);
    std::vector<uint8_t> vgm(header.begin(), header.end());
    vgm.insert(vgm.end(), decoded.commands.begin(), decoded.commands.end());
    return vgm;
}

// Checks the round trip of `sound`, and that the sound made on the way says
// nothing was merged, moved or skipped and has a right length field.
void expectRoundTrip(const std::vector<uint8_t>& sound, const std::string& name)
{
    std::vector<uint8_t> a = vgmOf(sound);
    ImportedSound imported = importVgm(a, LoopChoice::AsTheFileSays);
    ASSERT_EQ(imported.error, "") << name;
    EXPECT_TRUE(imported.notes.empty()) << name << ": " << imported.notes.front();
    const std::vector<uint8_t>& t = imported.file;
    ASSERT_GE(t.size(), 2u) << name;
    EXPECT_EQ(size_t{t[0]} | size_t{t[1]} << 8, t.size() - 2) << name;
    std::vector<uint8_t> b = vgmOf(t);
    ASSERT_EQ(a, b) << name;
    // The sound made from a sound's VGM file is a fixed point.
    EXPECT_EQ(importVgm(b, LoopChoice::AsTheFileSays).file, t) << name;
}

TEST(RoundTrip, SampleDiskSounds)
{
    for (const SampleSoundBlock& block : sampleGame().sounds) {
        for (size_t k = 0; k < block.streams.size(); ++k) {
            expectRoundTrip(soundFileBytes(block.streams[k]),
                            "sound block " + std::to_string(block.entry) + " stream " + std::to_string(k));
        }
    }
}

// Sounds as a game's composer writes them, with the damage disks show.
struct SoundGenerator {
    std::mt19937 random;
    int latched = -1;  // the register latched last, across events

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }

    void writeRegister(std::vector<uint8_t>& bytes, int reg, bool dataAlone)
    {
        bool tone = reg == 0 || reg == 2 || reg == 4;
        // Low values repeat often, so many writes change nothing.
        uint8_t nibble = static_cast<uint8_t>(chance(40) ? below(3) : below(16));
        if (dataAlone) {
            bytes.push_back(static_cast<uint8_t>(chance(40) ? below(3) : below(64)));
            return;
        }
        bytes.push_back(static_cast<uint8_t>(0x80 | reg << 4 | nibble));
        latched = reg;
        if (tone && !chance(15)) {
            bytes.push_back(static_cast<uint8_t>(chance(40) ? below(3) : below(64)));
        }
    }

    // One event's PSG bytes: each register at most once, in any order; a
    // data byte alone for the register latched last may open the event.
    std::vector<uint8_t> eventBytes()
    {
        std::vector<uint8_t> bytes;
        if (chance(15)) {
            return bytes;
        }
        std::vector<int> registers(8);
        std::iota(registers.begin(), registers.end(), 0);
        std::shuffle(registers.begin(), registers.end(), random);
        registers.resize(static_cast<size_t>(1 + below(chance(20) ? 8 : 3)));
        if (latched >= 0 && chance(15)) {
            int reg = latched;
            registers.erase(std::remove(registers.begin(), registers.end(), reg), registers.end());
            writeRegister(bytes, reg, true);
        }
        for (int reg : registers) {
            writeRegister(bytes, reg, false);
        }
        return bytes;
    }

    uint8_t duration()
    {
        if (chance(60)) {
            return static_cast<uint8_t>(1 + below(8));
        }
        return static_cast<uint8_t>(1 + below(254));
    }

    std::vector<uint8_t> sound()
    {
        latched = -1;
        std::vector<uint8_t> events;
        int count = below(chance(10) ? 200 : 30);
        for (int i = 0; i < count; ++i) {
            if (chance(5)) {  // a long silence: events with no writes
                for (int k = below(4); k >= 0; --k) {
                    events.insert(events.end(), {0, static_cast<uint8_t>(chance(50) ? 254 : 1 + below(254))});
                }
            }
            std::vector<uint8_t> bytes = eventBytes();
            events.push_back(static_cast<uint8_t>(bytes.size()));
            events.insert(events.end(), bytes.begin(), bytes.end());
            events.push_back(duration());
        }
        int ending = below(10);
        if (ending < 4) {
            events.insert(events.end(), {0, stopDuration});
        } else if (ending < 8) {
            std::vector<uint8_t> bytes = eventBytes();
            events.push_back(static_cast<uint8_t>(bytes.size()));
            events.insert(events.end(), bytes.begin(), bytes.end());
            events.push_back(chance(50) ? stopDuration : loopDuration);
        } else if (ending == 8 && !events.empty()) {
            events.resize(events.size() - static_cast<size_t>(below(static_cast<int>(events.size()))));  // cut short
        }
        if (ending < 8 && chance(20)) {  // what follows the end byte
            for (int k = below(20); k >= 0; --k) {
                events.push_back(static_cast<uint8_t>(below(256)));
            }
        }
        std::vector<uint8_t> file = soundFileBytes(events);
        if (chance(5)) {
            file[0] = static_cast<uint8_t>(below(256));  // a wrong length field
        }
        return file;
    }
};

TEST(RoundTrip, GeneratedSounds)
{
    SoundGenerator generator{std::mt19937(20261218)};
    for (int i = 0; i < 2000; ++i) {
        expectRoundTrip(generator.sound(), "generated sound " + std::to_string(i));
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

TEST(RoundTrip, EdgeSounds)
{
    std::vector<std::vector<uint8_t>> sounds = {
        {},
        {0, 0},
        soundFileBytes({0, loopDuration}),
        soundFileBytes({0, 254, 0, 254, 0, 3, 1, 0x9F, 0}),
        soundFileBytes({1, 0x0F, 1, 1, 0x8E, 0}),  // a data byte before any latch
        soundFileBytes({2, 0x8E, 0x0F, 27, 2, 0x8E, 0x10, 28, 0, 254, 0, loopDuration}),
    };
    for (size_t i = 0; i < sounds.size(); ++i) {
        expectRoundTrip(sounds[i], "edge sound " + std::to_string(i));
    }
}

}  // namespace
