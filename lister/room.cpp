/*
 * Finds the areas of a room file by adding up the header's lengths. The starts are first computed
 * as the header gives them, then shifted for a one-byte Input script, then checked against the
 * file size, and only at the end cut to it. The areas keep a view of the caller's bytes, which
 * must stay alive while the areas are read.
 */
#include "lister/room.h"

#include <algorithm>

#include "common/byte_reader.h"

namespace {

// The byte that makes a one-byte Input script stay where the header puts it.
constexpr uint8_t oneByteInputReturn = 255;

}  // namespace

LoadedRoom loadRoom(std::span<const uint8_t> file)
{
    LoadedRoom room;
    ByteReader header{file};
    room.header.actionLength = header.le16();
    room.header.idleLength = header.le16();
    room.header.inputLength = header.le16();
    room.header.messageLength = header.le16();

    RoomAreas& areas = room.areas;
    areas.data = file;
    areas.actionStart = roomHeaderSize;
    // Lengths of 100, 50 and 20 after the 8-byte header give starts of 108, 158 and 178.
    areas.idleStart = areas.actionStart + room.header.actionLength;
    areas.inputStart = areas.idleStart + room.header.idleLength;
    areas.messageStart = areas.inputStart + room.header.inputLength;

    // The bounds test comes first because the header may place the script beyond the data.
    if (room.header.inputLength == 1 && areas.inputStart < file.size() &&
        file[areas.inputStart] != oneByteInputReturn) {
        areas.inputStart -= 1;
        areas.messageStart -= 1;
    }

    if (file.size() < roomHeaderSize) {
        room.damage = "the file is " + std::to_string(file.size()) +
                      " bytes long, shorter than the 8-byte room header";
    } else if (areas.messageStart > file.size()) {
        room.damage = "the header puts the end of the Input script at byte " +
                      std::to_string(areas.messageStart) + " but the file is only " +
                      std::to_string(file.size()) + " bytes long; the areas are cut there";
    }
    // Must follow the damage check: once cut, messageStart can no longer exceed the file size.
    for (size_t* start : {&areas.actionStart, &areas.idleStart, &areas.inputStart,
                          &areas.messageStart}) {
        *start = std::min(*start, file.size());
    }
    return room;
}
