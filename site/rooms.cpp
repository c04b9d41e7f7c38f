#include "site/rooms.h"

#include <algorithm>

namespace {

// Messages are ended by a zero byte; bytes after the last one that are
// still inside the area make one more, cut-off message.
size_t countMessages(const LoadedRoom& room)
{
    std::span<const uint8_t> data = room.areas.data;
    const size_t start = room.areas.messageStart;
    const size_t end = std::min(data.size(), start + room.header.messageLength);
    if (start >= end) {
        return 0;
    }
    std::span<const uint8_t> area = data.subspan(start, end - start);
    const size_t ended = static_cast<size_t>(std::count(area.begin(), area.end(), uint8_t{0}));
    return ended + (area.back() != 0 ? 1 : 0);
}

}  // namespace

RoomOnSite listRoomOnSite(int number, std::span<const uint8_t> file, const WordTable& words,
                          const NameTables& names)
{
    RoomOnSite site;
    site.number = number;
    LoadedRoom room = loadRoom(file);
    site.header = room.header;
    site.messageCount = countMessages(room);
    if (!room.damage.empty()) {
        // scriptlist names the room by the path it was given: RM.n where
        // Diskpeeler wrote it.
        site.damage = "RM." + std::to_string(number) + ": " + room.damage + "\n";
    }
    ListingOut out;
    out.pieces = &site.pieces;
    listRoom(room.areas, words, names, out);
    finishListing(out);
    site.listing = std::move(out.text);
    return site;
}
