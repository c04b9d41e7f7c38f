/*
 * Turns one room's bytes into what its page needs. The lister appends to a single text and reports
 * faults by their offset in it. Once that text is finished, the table from lineStarts lets lineOf
 * turn those offsets into line numbers.
 */
#include "site/rooms.h"

#include <algorithm>

RoomOnSite listRoomOnSite(int number, std::span<const uint8_t> file, const WordTable& words,
                          const NameTables& names)
{
    RoomOnSite site;
    site.number = number;
    LoadedRoom room = loadRoom(file);
    site.header = room.header;
    site.messages = splitMessageArea(room);
    if (!room.damage.empty()) {
        // scriptlist names the room by the path it was given: RM.n where
        // Diskpeeler wrote it.
        site.damage = "RM." + std::to_string(number) + ": " + room.damage + "\n";
    }
    // The pieces go straight into `site`, but the faults wait here, since they arrive as offsets
    // and `site` keeps lines.
    std::vector<size_t> faultOffsets;
    ListingOut out;
    out.pieces = &site.pieces;
    out.faultLines = &faultOffsets;
    listRoom(room.areas, words, names, out);
    finishListing(out);
    site.listing = std::move(out.text);
    std::vector<size_t> printedFrom;
    for (const NamedPiece& piece : site.pieces) {
        if (piece.kind == NameKind::Message) {
            printedFrom.push_back(piece.message);
        }
    }
    addMessagePlaces(site.messages, room, printedFrom);
    const std::vector<size_t> starts = lineStarts(site.listing);
    for (size_t offset : faultOffsets) {
        site.faultLines.push_back(lineOf(starts, offset));
    }
    return site;
}

// A listing that ends in a line feed gets one start more, past its last line: "a\nb\n" gives 0, 2,
// 4.
std::vector<size_t> lineStarts(std::string_view listing)
{
    std::vector<size_t> starts = {0};
    for (size_t at = listing.find('\n'); at != std::string_view::npos; at = listing.find('\n', at + 1)) {
        starts.push_back(at + 1);
    }
    return starts;
}

size_t lineOf(const std::vector<size_t>& starts, size_t offset)
{
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
}

size_t messageCount(const RoomOnSite& room)
{
    return static_cast<size_t>(std::count_if(room.messages.begin(), room.messages.end(),
                                             [](const RoomMessage& message) { return message.ownEntry; }));
}
