#pragma once
// The WAV file of a sound, for the browser's <audio> element: 16-bit mono
// PCM at 44,100 Hz, the VGM's own rate, so a VGM sample is a WAV frame.
//
//   "RIFF", file length - 8, "WAVE"
//   "fmt ", 16, format 1 (PCM), 1 channel, rate, bytes a second,
//           bytes a frame, bits a sample
//   "data", data length, the samples, little-endian

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

constexpr uint32_t wavSampleRate = 44100;
constexpr uint32_t longestWavSeconds = 60;

// How much of a sound its WAV holds: a sound that stops (or runs out)
// once, a looping one through its loop twice, never more than a minute.
uint32_t wavFrames(uint64_t totalSamples, bool loops);

std::vector<uint8_t> wavFile(std::span<const int16_t> mono);

// What a VGM player made of a VGM file: `frames` mono samples, or why not.
struct VgmPlayback {
    std::vector<int16_t> mono;
    std::string error;
};

using VgmPlayer = std::function<VgmPlayback(std::span<const uint8_t> vgm, uint32_t frames)>;
