#pragma once
// Sound resources (SND.n) and their decoding into a VGM command stream.
//
// A sound resource is a 16-bit length (never read: the events run to the end
// of the file) followed by events back to back:
//
//   count      1 byte    n, the number of PSG bytes that follow
//   PSG bytes  n bytes   bytes for the SN76489, in the order it receives them
//   duration   1 byte    1..254: wait this many ticks before the next event;
//                        0: the sound stops here; 255: it repeats from the start
//
// The decoder writes every PSG byte that changes the chip's state, turns the
// ticks into whole samples at 44100 Hz without drift, and ends the stream
// with one more tick and the end command.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "converter/psg_writer.h"
#include "converter/ticks.h"

// VGM commands.
constexpr uint8_t vgmWritePsg = 0x50;  // 0x50 dd: write dd to the SN76489
constexpr uint8_t vgmWait = 0x61;      // 0x61 nn nn: wait n samples, 1..65535
constexpr uint8_t vgmEnd = 0x66;       // end of the sound data
constexpr uint32_t vgmLongestWait = 65535;

// A VGM header counts samples in 32 bits: 4294967295 samples, a little over
// 27 hours. The longest duration byte waits almost 14 seconds, so about 7000
// events, 14 KB of a damaged resource, reach past that.
constexpr uint64_t vgmMostSamples = 0xFFFFFFFF;

constexpr size_t soundLengthFieldSize = 2;
constexpr uint8_t stopDuration = 0;
constexpr uint8_t loopDuration = 255;

// Room the command stream starts with; a longer stream grows the buffer.
constexpr size_t commandBufferSize = 65536;

constexpr char unterminatedWarning[] = "Warning: sound file did not end with a loop or stop byte!\n";

enum class SoundEnd {
    Stop,          // a duration byte 0 ended the events
    Loop,          // a duration byte 255 ended them; the whole stream repeats
    Unterminated,  // the data ran out first
};

struct DecodedSound {
    std::vector<uint8_t> commands;  // ends with vgmEnd
    uint64_t totalSamples = 0;      // the sum of all waits, never wrapped
    bool tooLong = false;           // totalSamples is more than vgmMostSamples
    SoundEnd end = SoundEnd::Unterminated;
};

// Appends wait commands for `samples` (at least 1), 65535 at most apiece.
void emitWait(std::vector<uint8_t>& commands, uint32_t samples);

// Decodes the whole SoundResource file. The commands go into `commandBuffer`
// (emptied first), which becomes the result's. An event cut short by the end
// of the file ends the data there. When the data ends without a stop or loop
// byte, the warning line is appended to `console` (standard output). A sound
// too long for a VGM header is decoded whole all the same and marked
// `tooLong`; no VGM file can be made of it.
DecodedSound decodeSound(std::span<const uint8_t> file, std::vector<uint8_t> commandBuffer,
                         std::string& console);
