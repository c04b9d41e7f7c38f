/*
 * Rebuilds a room's bytes around replaced message texts and points the action records at the
 * texts' new places. The new area grows in passes over the messages: whole messages first, then
 * the places inside them, and, once its final size is known, the places past its end. Each pass
 * adds to one map from old offset to new, which the closing loop uses to overwrite the 16-bit
 * arguments. Nothing before the area changes length, so positions the walk found in the old bytes
 * hold in the new file.
 */
#include "translator/room_relay.h"

#include <algorithm>
#include <limits>

#include "common/byte_order.h"
#include "common/game_files.h"
#include "lister/actions.h"

namespace {

constexpr size_t largestLength = std::numeric_limits<uint16_t>::max();
constexpr size_t messageLengthAt = roomHeaderSize - 2;  // the header's fourth 16-bit length

// Returns a reference into one of the two arguments, not a copy, so relayRoom can keep pointers to
// the texts and tell by address which source was used.
const std::string& textOf(const RoomMessage& message, const std::map<size_t, std::string>& newTexts)
{
    auto found = newTexts.find(message.offset);
    return found == newTexts.end() ? message.text : found->second;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

RelaidRoom relayRoom(const LoadedRoom& room, const ActionWalk& walk, const std::vector<RoomMessage>& messages,
                     const std::map<size_t, std::string>& newTexts)
{
    // An argument the walk did not reach would keep its old offset while the texts move, so a
    // partial walk ends the work with its own fault.
    if (!walk.whole) {
        return {{}, walk.fault};
    }
    const RoomAreas& areas = room.areas;
    const size_t oldAreaLength = room.header.messageLength;
    if (areas.messageStart + oldAreaLength > areas.data.size()) {
        return {{}, "the header gives a message area of " + std::to_string(oldAreaLength) +
                        " bytes, which runs past the end of the file"};
    }
    std::map<size_t, size_t> newOffset;  // by old offset
    std::vector<uint8_t> area;
    // The area's own messages first, in their order; each new start is
    // remembered for the places inside it.
    std::map<size_t, std::pair<size_t, const std::string*>> ownStarts;  // old offset: new offset, new text
    for (const RoomMessage& message : messages) {
        if (!message.ownEntry) {
            continue;
        }
        const std::string& text = textOf(message, newTexts);
        // Comparing addresses finds any entry in newTexts, even one equal to the old text. A
        // cut-off message without one is copied as it was, with no zero byte added.
        if (message.cutOff && &text != &message.text) {
            return {{}, "the message at offset " + std::to_string(message.offset) +
                            " has no zero byte inside the message area, so nothing says where a new text would end"};
        }
        newOffset[message.offset] = area.size();
        ownStarts[message.offset] = {area.size(), &text};
        area.insert(area.end(), text.begin(), text.end());
        if (!message.cutOff) {
            area.push_back(messageEnd);
        }
    }
    // Places inside the area: a tail of their message where its new text
    // allows, else a message of their own after the others.
    for (const RoomMessage& place : messages) {
        if (place.ownEntry || place.offset >= oldAreaLength) {
            continue;
        }
        // upper_bound gives the first message starting after the place, so the one before it is
        // the message that holds the place.
        auto holder = ownStarts.upper_bound(place.offset);
        --holder;  // the area's first message starts at 0, below every place inside it
        const auto& [holderStart, holderText] = holder->second;
        const std::string& text = textOf(place, newTexts);
        if (endsWith(*holderText, text)) {
            // Counted back from the holder's end: with "open door" now at 20, the place "door"
            // lands at 20 + 9 - 4 = 25 and shares the holder's zero byte.
            newOffset[place.offset] = holderStart + holderText->size() - text.size();
        } else {
            newOffset[place.offset] = area.size();
            area.insert(area.end(), text.begin(), text.end());
            area.push_back(messageEnd);
        }
    }
    if (area.size() > largestLength) {
        return {{}, "the message area grows to " + std::to_string(area.size()) + " bytes, past the " +
                        std::to_string(largestLength) + " a room's 16-bit length can count"};
    }
    // Places past the area move with its end; their bytes stay.
    const size_t trailerStart = std::min(areas.data.size(), areas.messageStart + oldAreaLength);
    for (const RoomMessage& place : messages) {
        if (place.offset >= oldAreaLength) {
            // A new text identical to the old one is let through, since it asks for no change.
            if (newTexts.count(place.offset) != 0 && newTexts.at(place.offset) != place.text) {
                return {{}, "offset " + std::to_string(place.offset) +
                                " lies past the message area the header gives, where no text can grow"};
            }
            // The distance from the area's end is kept: if the area grows from 100 to 120 bytes,
            // offset 105 becomes 125.
            newOffset[place.offset] = place.offset - oldAreaLength + area.size();
        }
    }
    std::vector<uint8_t> file(areas.data.begin(), areas.data.begin() + static_cast<std::ptrdiff_t>(areas.messageStart));
    file.insert(file.end(), area.begin(), area.end());
    file.insert(file.end(), areas.data.begin() + static_cast<std::ptrdiff_t>(trailerStart), areas.data.end());
    putLe16(file.data() + messageLengthAt, static_cast<uint16_t>(area.size()));
    // messageArguments and messageOffsets run in parallel: where the argument stands in the file,
    // and the old offset it holds.
    for (size_t i = 0; i < walk.messageArguments.size(); ++i) {
        auto found = newOffset.find(walk.messageOffsets[i]);
        if (found == newOffset.end()) {
            return {{}, "an action at position " + std::to_string(walk.messageArguments[i] - areas.actionStart) +
                            " names message offset " + std::to_string(walk.messageOffsets[i]) +
                            ", which is no place of the message area"};
        }
        // Only places past the area can get here with too large an offset, as the area itself was
        // held to 65535 bytes above.
        if (found->second > largestLength) {
            return {{}, "message offset " + std::to_string(walk.messageOffsets[i]) + " moves to " +
                            std::to_string(found->second) + ", past what a 16-bit offset can name"};
        }
        putLe16(file.data() + walk.messageArguments[i], static_cast<uint16_t>(found->second));
    }
    return {std::move(file), ""};
}
