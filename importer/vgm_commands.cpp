/*
 * Decodes a VGM stream one command a call, leaving the reader at the next command whenever the
 * length is known. readVgmCommand handles the commands that carry a value or vary in length
 * itself, and looks up the operand count of the rest in fixedOperands. Reads are not checked one
 * by one: ranOut is looked at after them and turns the result into CutShort. After Unknown or
 * CutShort the reader's place means nothing, so a caller has to stop there.
 */
#include "importer/vgm_commands.h"

#include <cstddef>

namespace {

constexpr uint8_t vgmGameGearStereo = 0x4F;
constexpr uint8_t vgmPsgWrite = 0x50;
constexpr uint8_t vgmWaitSamples = 0x61;
constexpr uint8_t vgmWaitFrame60 = 0x62;
constexpr uint8_t vgmWaitFrame50 = 0x63;
constexpr uint8_t vgmEndOfData = 0x66;
constexpr uint8_t vgmDataBlock = 0x67;
constexpr uint8_t vgmPcmRamWrite = 0x68;
constexpr uint8_t vgmShortWaits = 0x70;     // 0x70..0x7F
constexpr uint8_t vgmDacWriteWaits = 0x80;  // 0x80..0x8F
constexpr uint8_t vgmDacStreamFirst = 0x90;
constexpr uint8_t vgmDacStreamLast = 0x95;

constexpr uint32_t frame60Samples = 735;
constexpr uint32_t frame50Samples = 882;
constexpr uint8_t dataBlockMarker = 0x66;   // the byte after 0x67 and 0x68
constexpr uint32_t dataBlockSizeMask = 0x7FFFFFFF;
// The marker, the chip type and three 3-byte fields: 1 + 1 + 9.
constexpr size_t pcmRamWriteOperands = 11;
constexpr uint8_t lowNibble = 0x0F;

// Operand bytes of the DAC stream commands 0x90..0x95.
constexpr size_t dacStreamOperands[] = {4, 4, 5, 10, 1, 4};

// Operand bytes of the commands whose length their first byte alone gives,
// 0 for the ones that are no such command.
size_t fixedOperands(uint8_t opcode)
{
    if (opcode >= 0x30 && opcode <= 0x3F) {
        return 1;
    }
    if (opcode >= 0x40 && opcode <= 0x4E) {
        return 2;
    }
    // 0x4F and 0x50 are left out of the ranges because readVgmCommand has cases for them.
    if (opcode >= 0x51 && opcode <= 0x5F) {
        return 2;
    }
    if (opcode >= vgmDacStreamFirst && opcode <= vgmDacStreamLast) {
        // 0x93 takes entry 3, so 10 operands follow it. The table needs one entry for each opcode
        // from first to last.
        return dacStreamOperands[opcode - vgmDacStreamFirst];
    }
    if (opcode >= 0xA0 && opcode <= 0xBF) {
        return 2;
    }
    if (opcode >= 0xC0 && opcode <= 0xDF) {
        return 3;
    }
    if (opcode >= 0xE0) {
        return 4;
    }
    // 0 can stand for "unknown" because every command listed above has at least one operand.
    return 0;
}

VgmCommand skipOperands(ByteReader& stream, VgmCommand command, size_t operands)
{
    stream.skip(operands);
    if (stream.ranOut) {
        command.kind = VgmCommandKind::CutShort;
    }
    return command;
}

}  // namespace

VgmCommand readVgmCommand(ByteReader& stream)
{
    VgmCommand command;
    command.opcode = stream.u8();
    // Tested before the switch, so that a byte that was never read is not taken for an opcode.
    if (stream.ranOut) {
        command.kind = VgmCommandKind::CutShort;
        return command;
    }
    const uint8_t opcode = command.opcode;
    switch (opcode) {
    case vgmPsgWrite:
        command.kind = VgmCommandKind::PsgWrite;
        command.psgByte = stream.u8();
        break;
    case vgmGameGearStereo:
        command.kind = VgmCommandKind::GameGearStereo;
        stream.skip(1);
        break;
    case vgmWaitSamples:
        command.kind = VgmCommandKind::Wait;
        command.waitSamples = stream.le16();
        break;
    case vgmWaitFrame60:
        command.kind = VgmCommandKind::Wait;
        command.waitSamples = frame60Samples;
        break;
    case vgmWaitFrame50:
        command.kind = VgmCommandKind::Wait;
        command.waitSamples = frame50Samples;
        break;
    case vgmEndOfData:
        command.kind = VgmCommandKind::End;
        break;
    case vgmDataBlock: {
        command.kind = VgmCommandKind::DataBlock;
        uint8_t marker = stream.u8();
        stream.skip(1);  // the block's type
        // Bit 31 is no part of the length: 0x80000010 skips 16 bytes.
        uint32_t size = stream.le32() & dataBlockSizeMask;
        // A block cut off in its header falls through to CutShort. With a wrong marker the size
        // means nothing, so nothing is skipped by it.
        if (!stream.ranOut && marker != dataBlockMarker) {
            command.kind = VgmCommandKind::Unknown;
            return command;
        }
        stream.skip(size);
        break;
    }
    case vgmPcmRamWrite:
        command.kind = VgmCommandKind::OtherChip;
        stream.skip(pcmRamWriteOperands);
        break;
    default:
        if ((opcode & ~lowNibble) == vgmShortWaits) {
            command.kind = VgmCommandKind::Wait;
            command.waitSamples = (opcode & lowNibble) + 1u;
        } else if ((opcode & ~lowNibble) == vgmDacWriteWaits) {
            command.kind = VgmCommandKind::OtherChip;
            // 0x80 waits 0 samples and 0x8F waits 15, so time is lost if a caller adds up only the
            // Wait commands.
            command.waitSamples = opcode & lowNibble;
        } else if (size_t operands = fixedOperands(opcode); operands != 0) {
            command.kind = VgmCommandKind::OtherChip;
            return skipOperands(stream, command, operands);
        } else {
            command.kind = VgmCommandKind::Unknown;
        }
        return command;
    }
    // The other fields may be filled in already, so kind has to be looked at before them.
    if (stream.ranOut) {
        command.kind = VgmCommandKind::CutShort;
    }
    return command;
}
