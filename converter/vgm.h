#pragma once
// VGM files (version 1.70) for one SN76489:
//
//   0        64 bytes        the header
//   64       stream length   the command stream, ending with vgmEnd
//   then     tag length      the GD3 tag, when there is one
//
// Offsets inside the header are counted from the field that holds them.

#include <array>
#include <cstddef>
#include <cstdint>

#include "converter/sound.h"

constexpr uint32_t vgmHeaderSize = 64;
using VgmHeader = std::array<uint8_t, vgmHeaderSize>;

// Header fields, by offset; every other byte of the header is 0.
constexpr uint32_t vgmIdentifierAt = 0x00;      // "Vgm "
constexpr uint32_t vgmEndOffsetAt = 0x04;       // file length - 4
constexpr uint32_t vgmVersionAt = 0x08;
constexpr uint32_t vgmPsgClockAt = 0x0C;
constexpr uint32_t vgmGd3OffsetAt = 0x14;       // 0 without a tag
constexpr uint32_t vgmTotalSamplesAt = 0x18;
constexpr uint32_t vgmLoopOffsetAt = 0x1C;      // 0 without a loop
constexpr uint32_t vgmLoopSamplesAt = 0x20;
constexpr uint32_t vgmPsgFeedbackAt = 0x28;
constexpr uint32_t vgmPsgShiftWidthAt = 0x2A;
constexpr uint32_t vgmPsgFlagsAt = 0x2B;
constexpr uint32_t vgmDataOffsetAt = 0x34;

constexpr uint8_t vgmIdentifier[4] = {'V', 'g', 'm', ' '};
constexpr uint32_t vgmVersion = 0x170;
constexpr uint32_t vgmPsgClock = 3579545;
constexpr uint16_t vgmPsgFeedback = 0x0006;
constexpr uint8_t vgmPsgShiftWidth = 16;
// Bit 0: a tone value of 0 counts as 0x400; bit 2: stereo off.
constexpr uint8_t vgmPsgFlags = 0x05;

// Builds the header for a command stream of `streamLength` bytes followed by
// a tag of `tagLength` bytes (0 when there is none). A looping sound loops
// from the first command over all of its samples; Stop and Unterminated give
// the same header.
//
// Only the sample count can outgrow its 32 bits, and a sound marked tooLong
// never gets a header. The lengths and offsets cannot: each event but the
// last waits at least one tick (2422 samples) for at most 1020 bytes of PSG
// commands and a 3-byte wait per 65535 samples, so the stream of a sound
// that fits stays under 1.9 GB, and a tag is at most 2212 bytes.
VgmHeader buildVgmHeader(uint32_t streamLength, uint32_t tagLength, uint32_t totalSamples,
                         SoundEnd end);
