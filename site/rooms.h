#pragma once
// The rooms of the disk, each listed exactly as scriptlist lists it, with
// the pieces of the listing that name a word, variable, object or action.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lister/listing_out.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

struct RoomOnSite {
    int number = 0;                  // the n of RM.n
    RoomResource header;             // the four area lengths
    size_t messageCount = 0;         // the messages the header's message area holds
    std::string damage;              // what scriptlist says on standard error about the file, or nothing
    std::string listing;             // what scriptlist prints, byte for byte
    std::vector<NamedPiece> pieces;  // in listing order
};

// Lists RM.`number`, whose bytes are `file`.
RoomOnSite listRoomOnSite(int number, std::span<const uint8_t> file, const WordTable& words,
                          const NameTables& names);
