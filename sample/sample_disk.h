#pragma once
// The sample game laid out on a 720 KiB disk image the way the real game's
// disk is: the directory at 0x1400, the dictionary stored rotated, rooms
// with their pictures, sound blocks and views each in sectors of their own.

#include <cstdint>
#include <vector>

#include "sample/sample_game.h"

std::vector<uint8_t> sampleDiskImage(const SampleGame& game);

// GD3.inf for the sample's sounds: UTF-16LE with a byte-order mark and
// CR LF line ends, as a Windows editor saves it.
std::vector<uint8_t> sampleGd3Info();
