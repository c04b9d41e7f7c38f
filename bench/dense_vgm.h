#pragma once
// A long VGM file with dense writes, as a tracker exports one: every 60 Hz
// frame writes all eleven SN76489 register bytes (three tone periods of two
// bytes, four volumes, the noise), most of them repeating what the chip
// holds, while a melody moves on every eighth frame and the first
// channel's volume falls in between. Ten minutes are 36000 frames, about
// 830 KB, and make a sound of about 50 KB, inside its 16-bit length.

#include <cstdint>
#include <vector>

std::vector<uint8_t> denseVgm(int minutes);
