#pragma once
// The messages of a room: each one of the message area, as the header
// bounds it, split at its zero bytes, and each other place an action
// prints from (inside another message, or past the area), read as the
// lister reads a message: to its zero byte, wherever that is.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "lister/room.h"

struct RoomMessage {
    size_t offset = 0;     // from the start of the message area, as an action's message offset counts
    std::string text;      // its bytes, without the zero byte that ends it
    bool cutOff = false;   // the area ends before its zero byte
    bool ownEntry = true;  // one of the area's messages; false for a place only an action names
};

// The area the header gives, as far as the data goes, in order. Bytes
// after the last zero byte that are still inside the area make one more,
// cut-off message.
std::vector<RoomMessage> splitMessageArea(const LoadedRoom& room);

// Adds each of `offsets` that is no message's start to `messages` (kept by
// offset) as a place of its own, its text read to its zero byte or to the
// end of the data.
void addMessagePlaces(std::vector<RoomMessage>& messages, const LoadedRoom& room, std::span<const size_t> offsets);
