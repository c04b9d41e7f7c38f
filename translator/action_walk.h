#pragma once
// The room's action area read whole with the definitions' signatures: a
// run of sequences, each of records (a code and its arguments) ended by
// 255, from the area's first byte to its last. Only a room read whole
// shows every message offset its records hold, so only such a room can
// have its messages moved: an offset the walk does not see would go on
// naming the old place.

#include <cstddef>
#include <string>
#include <vector>

#include "lister/names.h"
#include "lister/room.h"

struct ActionWalk {
    bool whole = false;
    std::string fault;                    // when not whole: why, in a sentence
    std::vector<size_t> messageArguments; // where each message-offset argument lies in the room file
    std::vector<size_t> messageOffsets;   // the offset each of them holds
};

// Reads the action area of `room` record by record, and holds every action
// offset the two scripts call against the records' starts.
ActionWalk walkActionArea(const LoadedRoom& room, const NameTables& names);
