#pragma once
// Where two versions of a file differ, byte by byte: the runs of offsets
// whose bytes differ, and what only the longer one holds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Offsets first..last of the file, both included.
struct ByteRun {
    size_t first = 0;
    size_t last = 0;
};

// The runs of offsets where the bytes differ, in order; past the shorter
// file, every offset of the longer one.
std::vector<ByteRun> changedByteRuns(std::span<const uint8_t> oldBytes, std::span<const uint8_t> newBytes);

// "changed bytes: 0x10-0x1F 0x40" and, when the lengths differ,
// "length: 300 -> 310 bytes", each a line; nothing for equal files.
std::string byteChangesText(std::span<const uint8_t> oldBytes, std::span<const uint8_t> newBytes);
