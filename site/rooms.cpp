#include "site/rooms.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "lister/actions.h"

namespace {

// The area the header gives, as far as the data goes. Messages are ended
// by a zero byte; bytes after the last one that are still inside the area
// make one more, cut-off message.
std::vector<RoomMessage> splitMessages(const LoadedRoom& room)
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

// Places an action prints from that are no message of the area of their
// own, each read as the lister reads it: to its zero byte, wherever that is.
void addPrintedPlaces(std::vector<RoomMessage>& messages, const LoadedRoom& room,
                      const std::vector<NamedPiece>& pieces)
{
    for (const NamedPiece& piece : pieces) {
        if (piece.kind != NameKind::Message) {
            continue;
        }
        auto at = std::lower_bound(messages.begin(), messages.end(), piece.message,
                                   [](const RoomMessage& message, size_t offset) { return message.offset < offset; });
        if (at != messages.end() && at->offset == piece.message) {
            continue;
        }
        RoomMessage place;
        place.offset = piece.message;
        place.ownEntry = false;
        ByteReader text{room.areas.data, room.areas.messageStart + piece.message};
        for (uint8_t byte = text.u8(); !text.ranOut && byte != messageEnd; byte = text.u8()) {
            place.text += static_cast<char>(byte);
        }
        messages.insert(at, std::move(place));
    }
}

}  // namespace

RoomOnSite listRoomOnSite(int number, std::span<const uint8_t> file, const WordTable& words,
                          const NameTables& names)
{
    RoomOnSite site;
    site.number = number;
    LoadedRoom room = loadRoom(file);
    site.header = room.header;
    site.messages = splitMessages(room);
    if (!room.damage.empty()) {
        // scriptlist names the room by the path it was given: RM.n where
        // Diskpeeler wrote it.
        site.damage = "RM." + std::to_string(number) + ": " + room.damage + "\n";
    }
    std::vector<size_t> faultOffsets;
    ListingOut out;
    out.pieces = &site.pieces;
    out.faultLines = &faultOffsets;
    listRoom(room.areas, words, names, out);
    finishListing(out);
    site.listing = std::move(out.text);
    addPrintedPlaces(site.messages, room, site.pieces);
    const std::vector<size_t> starts = lineStarts(site.listing);
    for (size_t offset : faultOffsets) {
        site.faultLines.push_back(lineOf(starts, offset));
    }
    return site;
}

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
