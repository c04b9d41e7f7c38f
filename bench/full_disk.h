#pragma once
// A full 720 KiB disk for the benchmarks: all 256 directory entries in use
// (90 rooms with pictures, 37 blocks of four sounds, entry 127 and 128
// views), packed behind the directory and a rotated dictionary of 200 words.

#include <cstdint>
#include <vector>

const std::vector<uint8_t>& fullDiskImage();
