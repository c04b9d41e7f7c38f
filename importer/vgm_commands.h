#pragma once
// The commands of a VGM stream, one at a time, by their first byte:
//
//   0x30 dd            second SN76489 write               other chip
//   0x31..0x3E dd      one operand                        other chip
//   0x3F dd            second chip's Game Gear stereo     other chip
//   0x40..0x4E dd dd   two operands                       other chip
//   0x4F dd            Game Gear stereo
//   0x50 dd            SN76489 write
//   0x51..0x5F aa dd   other chips' registers             other chip
//   0x61 nn nn         wait n samples
//   0x62, 0x63         wait 735 (a 60 Hz frame), 882 (50 Hz)
//   0x66               end of the sound data
//   0x67 0x66 tt ss ss ss ss (data)   data block of s bytes (bit 31 of s marks the second chip)
//   0x68 0x66 cc oo oo oo dd dd dd ss ss ss   PCM RAM write       other chip
//   0x7n               wait n + 1 samples
//   0x8n               YM2612 DAC write from the data bank, then wait n    other chip
//   0x90..0x95         DAC stream control: 5, 5, 6, 11, 2, 5 bytes         other chip
//   0xA0..0xBF aa dd, 0xC0..0xDF 3 operands, 0xE0..0xFF 4 operands        other chip
//
// Every other first byte is unknown: its length is not known, so nothing
// after it can be read.

#include <cstdint>

#include "common/byte_reader.h"

enum class VgmCommandKind {
    PsgWrite,
    Wait,
    End,
    GameGearStereo,
    DataBlock,
    OtherChip,  // may wait too (0x8n)
    Unknown,
    CutShort,   // the data ends inside the command
};

struct VgmCommand {
    VgmCommandKind kind = VgmCommandKind::Unknown;
    uint8_t opcode = 0;
    uint8_t psgByte = 0;       // PsgWrite
    uint32_t waitSamples = 0;  // Wait, OtherChip
};

// Reads the command at the reader's place and moves past it.
VgmCommand readVgmCommand(ByteReader& stream);
