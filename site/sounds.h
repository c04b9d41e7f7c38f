#pragma once
// A sound as the site offers it: the VGM file that sndtovgm makes of it,
// how long it plays, how it ends, and which channels of the chip it uses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class SoundEnding { Stop, Loop, RunsOut };

// The SN76489's three tone channels and its noise channel, in the order of
// the channel bits of a latch byte.
constexpr size_t psgChannelCount = 4;
using ChannelsUsed = std::array<bool, psgChannelCount>;

struct SiteSound {
    int number = 0;                // the n of SND.n
    std::vector<uint8_t> vgm;      // byte for byte what sndtovgm writes; empty when too long
    uint64_t totalSamples = 0;     // at the VGM rate of 44100 a second
    bool tooLong = false;          // more samples than a VGM header counts: sndtovgm writes no file
    SoundEnding ending = SoundEnding::RunsOut;
    ChannelsUsed channels{};       // a channel counts when any byte is written to it
    std::string warning;           // what sndtovgm prints on standard output, if anything
};

constexpr uint32_t vgmSampleRate = 44100;

// Converts SND.`number`, titled "SND.n" in a GD3 tag when `gd3Info` (the
// bytes of GD3.inf) is there, as `sndtovgm SND.n SND.n.vgm SND.n` does.
// What sndtovgm would say on standard error about GD3.inf goes to `errors`.
SiteSound convertSound(int number, std::span<const uint8_t> soundFile,
                       std::optional<std::span<const uint8_t>> gd3Info, std::string& errors);

// "tone 0, tone 2, noise", or "none".
std::string channelNames(const ChannelsUsed& channels);
