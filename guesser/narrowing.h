#pragma once
// Narrowing the candidate layouts of every code over the stretches of all
// rooms, to a fixed point. Each stretch allows only some layouts to the
// codes it is sure to read: through its exact readings where it has few
// enough to list, else through its loose readings (guesser/readings.h).
// Every narrowed code makes the stretches that hold its byte worth reading
// again. Each step only drops layouts that no reading of the stretch can
// use, so what is left holds the true layouts of rooms the game's tools
// built, and a code left with one layout has that layout for certain.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "guesser/readings.h"
#include "guesser/room_evidence.h"

struct StretchAt {
    uint32_t room = 0;
    uint32_t index = 0;  // in the room's stretches
};

// Every room's evidence, and every stretch of every room, with an index by
// the codes whose bytes they hold.
struct DiskEvidence {
    std::vector<RoomEvidence> rooms;
    std::vector<StretchAt> stretches;
    std::array<std::vector<uint32_t>, actionCodes> stretchesHolding;
};

DiskEvidence diskEvidence(std::span<const RoomFile> files);

const RoomEvidence& roomOf(const DiskEvidence& disk, uint32_t stretch);
Stretch boundsOf(const DiskEvidence& disk, uint32_t stretch);

// What the stretches that count allow: their exact readings, listed once
// the loose narrowing is done (a stretch with too many has an incomplete
// list and is read loosely).
struct StretchConstraints {
    const DiskEvidence& disk;
    std::vector<bool> counts;           // per stretch: it is evidence
    std::vector<ExactReadings> exact;   // per stretch
    // Per stretch: the codes its listed exact readings read, in order.
    std::vector<std::vector<uint8_t>> scopes;
    // Per code: the stretches that count and may read it as a code: those
    // whose listed readings read it, and every one that holds its byte and
    // has no complete list.
    std::array<std::vector<uint32_t>, actionCodes> readers;
};

StretchConstraints stretchConstraints(const DiskEvidence& disk, std::vector<bool> counts);

// The stretches to read again, kept from one narrowing to the next.
struct Worklist {
    std::deque<uint32_t> queue;
    std::vector<bool> queued;  // per stretch
};

// The most exact readings listed for one stretch.
constexpr size_t exactReadingLimit = 256;

// Narrows `candidates` to the fixed point of the stretches that count,
// starting with `pending`. Returns the first stretch that has no reading
// left, when there is one; `candidates` is then only partly narrowed.
// With `narrowedBy`, records per code which stretches narrowed it.
std::optional<uint32_t> narrow(const StretchConstraints& constraints, Candidates& candidates,
                               std::span<const uint32_t> pending, Worklist& work,
                               std::array<std::vector<uint32_t>, actionCodes>* narrowedBy = nullptr);

// The stretches that count, narrowed loosely, then with their exact
// readings listed under the narrowed candidates, then narrowed again with
// them. The result of narrowing is set in `candidates`; the first stretch
// left without a reading, if any, is returned.
std::optional<uint32_t> narrowFully(StretchConstraints& constraints, Candidates& candidates,
                                    std::array<std::vector<uint32_t>, actionCodes>* narrowedBy = nullptr);
