#pragma once
// Disks made the way a game's own tools make them, from a signature table
// the guesser never sees: every action code 0 to 67 takes zero to four
// arguments, message offsets among them; each room's action area is
// sequences of calls drawn from that table, one after the other, each
// ended by 255; the scripts call most sequences, and the others (left
// over, or reached some other way) lie between and after the called ones;
// and every message of the room is named by the message offsets of its
// actions. Some codes are
// called far more often than others, and most one-byte arguments are small
// numbers, as variable, object and room numbers are, so most of them could
// as well be action codes. The same seed gives the same disk everywhere.

#include <cstdint>
#include <string>
#include <vector>

#include "guesser/room_evidence.h"
#include "lister/names.h"

struct DiskShape {
    int fewestRooms = 10;
    int mostRooms = 90;
    int fewestSequences = 4;   // per room
    int mostSequences = 20;
    int mostRecords = 6;       // per sequence
    unsigned uncalledOneIn = 7;  // about one sequence in this many no script calls; 0: none
};

struct GeneratedDisk {
    NameTables truth;                       // every code's true signature, NUM for a one-byte argument
    std::vector<std::string> roomNames;     // RM.0, RM.1, ...
    std::vector<std::vector<uint8_t>> rooms;  // the room files
};

GeneratedDisk generatedDisk(uint32_t seed, const DiskShape& shape = {});

// The order a user names the rooms in: by number, or as the shell expands
// RM.* (by the bytes of the names: RM.0 RM.1 RM.10 RM.11 ... RM.2).
enum class RoomOrder { Numeric, Shell };

// The disk's rooms as the guesser is given them; they point into `disk`.
std::vector<RoomFile> roomFiles(const GeneratedDisk& disk, RoomOrder order = RoomOrder::Numeric);
