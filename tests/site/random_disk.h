#pragma once
// Disks of random rooms, for checking the site's listings against
// scriptlist's on rooms nobody wrote by hand: the scripts are random
// elements of both scripts' grammar with random operands, block lengths
// and action offsets that may point anywhere, and action sequences,
// messages, words and names full of bytes that HTML must escape.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sample/image_builder.h"

// One room: every area random, and often wrong.
RoomParts randomRoom(std::mt19937& random);

// A vocabulary whose words hold markup characters, UTF-8 text, lone 8-bit
// bytes and control characters, under codes that random said tests use.
std::vector<Word> awkwardWords();

// GAMEDEFS naming variables, objects and actions with the same kind of
// text, and signatures that read every type of argument.
std::string awkwardDefinitions();

// A 720 KiB image of `rooms` random rooms (RM.0 up), each with a one-byte
// picture, and the awkward vocabulary stored rotated.
std::vector<uint8_t> randomDiskImage(uint32_t seed, int rooms);

// One sound's events as a game writes them: tones from 0 to the lowest,
// past the highest a player lets be heard, volumes (of channels whose tone
// was never set too), white and periodic noise at each rate (the noise's
// control written before its volume is first set, as a game sets it up),
// events of one to six ticks, ending with a stop, a loop or neither.
std::vector<uint8_t> randomSoundEvents(std::mt19937& random);

// The random disk with `blocks` blocks of four random sounds (SND.1 up)
// behind its rooms.
std::vector<uint8_t> randomDiskImageWithSounds(uint32_t seed, int rooms, int blocks);
