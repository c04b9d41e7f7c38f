#pragma once
// The room resource file (RM.n): a header of four little-endian 16-bit
// lengths, then the action area, the Idle script, the Input script and the
// message area, one after the other.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/game_files.h"

struct RoomResource {
    uint16_t actionLength = 0;
    uint16_t idleLength = 0;
    uint16_t inputLength = 0;
    uint16_t messageLength = 0;  // never used: messages are found by offset
};

// The loaded room and where its areas start in it. Each area ends where the
// next begins; the message area runs on to the end of the data.
struct RoomAreas {
    std::span<const uint8_t> data;  // the whole file, header included
    size_t actionStart = 0;
    size_t idleStart = 0;     // also the end of the action area
    size_t inputStart = 0;    // the Idle script is read up to and including this byte
    size_t messageStart = 0;  // also the end of the Input script
};

struct LoadedRoom {
    RoomResource header;
    RoomAreas areas;
    std::string damage;  // empty for an intact room, else what is wrong with it
};

// Reads the header of `file` and finds the areas. A one-byte Input script
// that is not a return takes the last byte before it as its script, and the
// message area starts one byte earlier too. A file cut short of its header
// or of the areas it announces is still listed: every area start beyond the
// data is moved back to the end of the data, and `damage` says so.
LoadedRoom loadRoom(std::span<const uint8_t> file);
