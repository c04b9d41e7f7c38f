#pragma once
// The rooms of the disk, each listed exactly as scriptlist lists it, with
// the pieces of the listing that name a word, variable, object or action.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lister/listing_out.h"
#include "lister/message_area.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

struct RoomOnSite {
    int number = 0;                  // the n of RM.n
    RoomResource header;             // the four area lengths
    std::vector<RoomMessage> messages;  // by offset: every message of the area, printed or not, and
                                        // every other place an action prints from
    std::string damage;              // what scriptlist says on standard error about the file, or nothing
    std::string listing;             // what scriptlist prints, byte for byte
    std::vector<NamedPiece> pieces;  // in listing order
    std::vector<size_t> faultLines;  // the lines (from 1) that report a fault in the room, in order
};

// Lists RM.`number`, whose bytes are `file`.
RoomOnSite listRoomOnSite(int number, std::span<const uint8_t> file, const WordTable& words,
                          const NameTables& names);

// The messages of the message area itself, printed or not.
size_t messageCount(const RoomOnSite& room);

// Where each line of `listing` starts: line n at [n - 1].
std::vector<size_t> lineStarts(std::string_view listing);

// The line (counted from 1) that holds `offset`, by the listing's `starts`.
size_t lineOf(const std::vector<size_t>& starts, size_t offset);
