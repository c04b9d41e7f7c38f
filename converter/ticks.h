#pragma once
// The game's clock against the VGM's: a tick lasts tickSamplesNumerator /
// tickSamplesDenominator samples at the VGM rate of 44100 per second, about
// 18.2 ticks a second. Tick t starts at sample floor(t * 7569408 / 3125), so
// waits that carry their fraction add up to exactly that, whatever their
// number, and a sample position maps back to the one tick it falls in.

#include <cstdint>

constexpr uint32_t tickSamplesNumerator = 7569408;
constexpr uint32_t tickSamplesDenominator = 3125;

// Turns ticks into whole samples, carrying the fraction to the next call so
// that the waits add up to exactly the ticks' time, rounded down.
struct TickClock {
    uint32_t remainder = 0;  // below tickSamplesDenominator
};

uint32_t samplesFor(TickClock& clock, uint8_t ticks);

// The sample at which tick `tick` starts.
uint64_t tickStartSample(uint64_t tick);

// The tick that sample `sample` falls in: the last one starting at or before it.
uint64_t tickOfSample(uint64_t sample);

// The whole number of ticks nearest to `samples` samples.
uint64_t ticksNearest(uint64_t samples);
