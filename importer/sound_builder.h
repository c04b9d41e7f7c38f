#pragma once
// A VGM time line made into the events of a sound resource (the format is
// described in converter/sound.h).
//
// The writes are gathered into the tick they fall in. Within one tick only
// the last write to each register half counts, as the game sends a whole
// event at once; what is left goes through the converter's PSG writer, so
// every byte that would not change the chip is dropped and a latch goes out
// again where a data byte needs it, exactly as sndtovgm writes them. An event
// starts at every tick that has writes and wherever a wait ends right at a
// tick's start; the gaps between them are the durations, a gap of more than
// 254 ticks taking events with no writes. The last event starts one tick
// before the VGM's end, as sndtovgm plays one more tick after it.
//
// For an SN76489 clock other than sndtovgm's, every tone period changed in a
// tick is scaled to sound at the same pitch, and clamped to what the
// registers hold.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "importer/vgm_timeline.h"

constexpr uint8_t longestDuration = 254;
constexpr uint32_t soundMostEventBytes = 0xFFFF;  // the length field's 16 bits

struct SoundBuildReport {
    size_t mergedWrites = 0;               // writes another one to the same register half replaced in its tick
    uint64_t largestTimingErrorSamples = 0;  // how far a write lies from the start of its tick
    bool rescaled = false;                 // the clock differs from sndtovgm's
    double largestPitchErrorCents = 0;
    size_t clampedPeriods = 0;
};

struct BuiltSound {
    std::vector<uint8_t> file;  // the length field, then the events
    bool tooLong = false;       // the events outgrow the length field; `file` holds no sound then
    SoundBuildReport report;
};

// Builds the sound; `endByte` is the last event's duration: stopDuration or loopDuration.
BuiltSound buildSound(const VgmTimeline& timeline, uint32_t psgClock, uint8_t endByte);
