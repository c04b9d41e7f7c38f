#pragma once
// The readings of a stretch of a room's action area (guesser/room_evidence.h).
//
// A reading of a stretch reads it from a sequence start to its end as
// records (an action code and its arguments in the code's layout) and
// 255s, each 255 ending a sequence; it must end with a 255 right at the
// stretch's end, every record must end inside the area, and every MSGOFS
// must name the start of a message. A 255 inside a stretch ends a
// sequence, and the next one is a sequence no script calls: its records
// are read like any others.
//
// Two kinds of reading. In a loose reading every occurrence of a code may
// take any of the code's candidate layouts: cheap to find, and a layout
// that no loose reading uses where the code is certain to be read is
// impossible for the code. An exact reading reads every occurrence of a
// code in the same layout, as the listing will; a stretch has few of them
// once the candidates are narrow. Both only ever drop layouts no reading
// of a room the game's tools built can use.

#include <array>
#include <cstddef>
#include <vector>

#include "guesser/layout.h"
#include "guesser/room_evidence.h"

using Candidates = std::array<LayoutSet, actionCodes>;

struct LooseReadings {
    bool readable = false;  // some loose reading exists
    // Per code: the layouts that loose readings use at the positions that
    // every loose reading reads as that code, narrowed over those
    // positions; allLayouts for a code no position is sure to hold.
    Candidates allowed;
};

LooseReadings looseReadings(const RoomEvidence& room, Stretch stretch, const Candidates& candidates);

struct CodeLayout {
    uint8_t code = 0;
    LayoutId layout = 0;
};

// One exact reading: the layout it gives each code it reads, by code.
using ExactReading = std::vector<CodeLayout>;

struct ExactReadings {
    std::vector<ExactReading> readings;
    bool complete = true;  // false when there were more than the limit allows
};

// Every exact reading of the stretch under the candidates, unless there
// are more than `limit`, or finding them takes more than exactReadingSteps
// steps of the walk through the stretch.
constexpr size_t exactReadingSteps = 4096;
ExactReadings exactReadings(const RoomEvidence& room, Stretch stretch, const Candidates& candidates,
                            size_t limit);

// One layout for every code: the reading of a stretch is then settled.
using Layouts = std::array<LayoutId, actionCodes>;

// Why a reading is not whole.
enum class ReadingFault : uint8_t {
    None,
    InvalidCode,      // a byte above 67 (not 255) where a code is read
    RecordCutOff,     // a record's arguments run past the end of the area
    NoMessage,        // a MSGOFS that names no message start
    CallMidSequence,  // a script calls an offset inside a record or a sequence
    Unended,          // the area ends inside a sequence
};

struct RecordAt {
    size_t pos = 0;  // where its code lies in the action area
    uint8_t code = 0;
};

struct SettledReading {
    std::vector<RecordAt> records;
    size_t uncalledStarts = 0;  // sequences that start inside a stretch
    ReadingFault fault = ReadingFault::None;
    size_t faultAt = 0;  // the position of the record or byte at fault
};

// Reads the stretch under `layouts`, appending to `reading`, up to its end
// or its first fault.
void settledReading(const RoomEvidence& room, Stretch stretch, const Layouts& layouts, SettledReading& reading);

// The whole area, stretch by stretch, up to the first fault.
SettledReading settledReading(const RoomEvidence& room, const Layouts& layouts);

// The codes the listing reads under `layouts`, sequence by sequence from
// each called offset, as far as each goes: what a room with no whole
// reading shows.
std::vector<RecordAt> calledRecords(const RoomEvidence& room, const Layouts& layouts);
