#pragma once
// What one room tells about the action signatures, before any is known.
//
// The scripts can be read without signatures, and every action call in
// them gives the offset of a sequence in the action area. A room built by
// the game's own tools holds its action area as sequences that each end
// with 255 and follow each other without gaps, the first at offset 0; every
// message offset an action passes names the start of a message (offset 0,
// or the byte after a 0 in the message area). The readings of the area
// (guesser/readings.h) are held to that.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "guesser/layout.h"

// A room file as the guesser is given it: the name the user gave it and
// its bytes. The evidence looks into the bytes: they must outlive it.
struct RoomFile {
    std::string name;
    std::span<const uint8_t> bytes;
};

// A stretch of the action area between two offsets that must both be
// sequence starts: offset 0, each called offset, and the end of the area.
// Each stretch is read on its own, from a sequence start to a 255 that
// ends right at the next stretch. The scripts need not call every
// sequence: one a block calls may be followed by others no script calls
// (left over, or reached some other way), so a stretch holds one sequence
// or several, each ended by its 255.
struct Stretch {
    size_t begin = 0;
    size_t end = 0;
};

struct RoomEvidence {
    std::string name;
    std::string damage;  // what loadRoom says of a file cut short, or nothing
    std::span<const uint8_t> actions;  // the action area
    // Per offset in the action area: a script block calls a sequence there.
    // A call of an offset past the area holds nothing to read (the listing
    // warns at it).
    std::vector<bool> called;
    size_t messageCount = 0;  // whole messages: each ends with a 0 in the room data
    // Per position of the action area: the layouts under which the record
    // there, read with the byte there as its code, ends inside the area and
    // names the start of a message with each MSGOFS. None where the byte is
    // no action code.
    std::vector<LayoutSet> fits;
    // Per position: the message the two bytes there would name as a
    // MSGOFS, counted from 0 in the order of the area, or noMessage.
    std::vector<uint32_t> messageAt;
    // The variables the scripts' condition lists test: actions set and pass
    // the same variables, so an argument byte is often one of them.
    std::bitset<256> testedVariables;
    std::vector<Stretch> stretches;  // in order, covering the area
};

constexpr uint32_t noMessage = UINT32_MAX;

RoomEvidence roomEvidence(const RoomFile& file);
