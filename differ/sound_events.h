#pragma once
// A sound as the converter plays it, in the terms of its VGM file: how long
// it lasts, and what each tick changes on the SN76489, one line an event
// ("tick 12 channel 0 tone 254", "tick 12 channel 3 noise 5"), so two
// versions compare line by line.

#include <cstdint>
#include <span>
#include <string>

// The PSG's channels 0 to 2 play tones; channel 3 is its noise.
constexpr int psgNoiseChannel = 3;

// The VGM's sample rate.
constexpr uint32_t vgmSamplesPerSecond = 44100;

struct SoundEvents {
    uint64_t samples = 0;  // the VGM's length
    bool loops = false;    // the sound repeats from the start
    std::string events;    // one line an event, in order, ending with how the sound ends
};

// Decodes SND.n's bytes with the converter's decoder and reads its
// commands back into events.
SoundEvents soundEvents(std::span<const uint8_t> file);

// "1.23 s", or "1.23 s, then repeats".
std::string soundLengthText(const SoundEvents& sound);
