#pragma once
// What the kit's programs agree on about the game's files, whichever of them
// writes a file and whichever reads it: the fixed names in the current
// directory, and the room header that gives a room file its length.

#include <cstddef>

// The vocabulary Diskpeeler restores from the disk's dictionary.
inline constexpr const char* wordsFileName = "WORDS.BIN";
// The hand-written names of variables, objects and actions.
inline constexpr const char* definitionsFileName = "GAMEDEFS";

// A room starts with the lengths of its four areas (actions, Idle script,
// Input script, messages), 16 bits each, little-endian; the room is that
// header and the four areas, nothing more.
constexpr size_t roomAreaCount = 4;
constexpr size_t roomHeaderSize = roomAreaCount * 2;
