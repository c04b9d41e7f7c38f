#pragma once
// Where the parts of a VGM file lie, as its header says, checked against the
// file. Every version from 1.01 on:
//
//   0x00  "Vgm "            0x04  end-of-file offset (from 0x04)
//   0x08  version (BCD)     0x0C  SN76489 clock; bit 30: two chips, bit 31: T6W28
//   0x14  GD3 offset (from 0x14, 0 without a tag)
//   0x1C  loop offset (from 0x1C, 0 without a loop)
//   0x34  data offset (from 0x34; from version 1.50 on, else the data starts at 0x40)

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

constexpr size_t vgmHeaderFieldsEnd = 0x40;  // the fields every version has, and where 1.01's data starts
constexpr uint32_t vgmOldestVersion = 0x101;
constexpr uint32_t vgmFirstDataOffsetVersion = 0x150;
constexpr uint32_t vgmPsgClockFlagMask = 0xC0000000;  // two chips, T6W28

struct VgmLayout {
    uint32_t version = 0;
    uint32_t psgClock = 0;             // Hz, the flags taken off
    size_t dataStart = 0;              // the first command
    size_t dataEnd = 0;                // the end of the file, or the tag when it follows the commands
    std::optional<size_t> loopStart;   // the offset of the command the loop starts at
};

struct VgmLayoutResult {
    VgmLayout layout;
    std::string error;  // what is wrong, without the file's name; empty when all is well
};

// Reads and checks the header of `file`: its identifier, a version from 1.01
// on, offsets that point inside the file, and an SN76489 to take writes from.
VgmLayoutResult readVgmLayout(std::span<const uint8_t> file);
