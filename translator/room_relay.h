#pragma once
// A room with new message texts, laid out as conservatively as the texts
// allow: everything before the message area stays byte for byte but for
// the message-offset arguments of the action records, which follow their
// texts; every message of the area keeps its place in the area's order,
// only the offsets move. A place inside another message stays that
// message's tail where the new text ends with the place's own, and else
// becomes a message of its own after the others. Bytes past the area the
// header gives stay after it, moved by as much as the area grew.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lister/message_area.h"
#include "lister/room.h"
#include "translator/action_walk.h"

struct RelaidRoom {
    std::vector<uint8_t> file;  // empty when `error` says why the room cannot be laid out
    std::string error;
};

// `messages` as splitMessageArea and addMessagePlaces give them, with
// every place the walk's records name; `newTexts` the new bytes of some of
// them, by offset.
RelaidRoom relayRoom(const LoadedRoom& room, const ActionWalk& walk, const std::vector<RoomMessage>& messages,
                     const std::map<size_t, std::string>& newTexts);
