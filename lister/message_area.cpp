/*
 * Collects a room's messages in offset order. splitMessageArea produces that order, and
 * addMessagePlaces needs it for its binary search and keeps it by inserting in place.
 */
#include "lister/message_area.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "lister/actions.h"

std::vector<RoomMessage> splitMessageArea(const LoadedRoom& room)
{
    const size_t start = room.areas.messageStart;
    const size_t end = std::min(room.areas.data.size(), start + room.header.messageLength);
    std::vector<RoomMessage> messages;
    if (start >= end) {
        return messages;
    }
    ByteReader area{room.areas.data.subspan(start, end - start)};
    while (!area.atEnd()) {
        RoomMessage message;
        message.offset = area.pos;
        // Stays true unless an end byte is met. The bytes "AB", 0, 0, "C" give "AB" at 0, an empty
        // message at 3 and a cut-off "C" at 4.
        message.cutOff = true;
        while (!area.atEnd()) {
            const uint8_t byte = area.u8();
            if (byte == messageEnd) {
                message.cutOff = false;
                break;
            }
            message.text += static_cast<char>(byte);
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

void addMessagePlaces(std::vector<RoomMessage>& messages, const LoadedRoom& room, std::span<const size_t> offsets)
{
    for (size_t offset : offsets) {
        auto at = std::lower_bound(messages.begin(), messages.end(), offset,
                                   [](const RoomMessage& message, size_t start) { return message.offset < start; });
        // A repeated offset finds the place inserted for it earlier and is skipped too.
        if (at != messages.end() && at->offset == offset) {
            continue;
        }
        RoomMessage place;
        place.offset = offset;
        place.ownEntry = false;
        // Reads from the whole room data, not the area, so the text may run on past the area's
        // end.
        ByteReader text{room.areas.data, room.areas.messageStart + offset};
        for (uint8_t byte = text.u8(); !text.ranOut && byte != messageEnd; byte = text.u8()) {
            place.text += static_cast<char>(byte);
        }
        messages.insert(at, std::move(place));
    }
}
