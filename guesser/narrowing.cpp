/*
 * Cuts down the layouts each action code can have until no stretch that counts rules out more.
 * diskEvidence numbers the stretches of all rooms and notes which bytes each holds;
 * stretchConstraints starts them off with no readings listed; narrowFully then alternates between
 * running the worklist of narrow and listing readings exactly where that has become possible.
 * Candidates only ever lose layouts, which is why the work ends. A stretch left without a reading
 * stops it at once and is returned, with the candidates as far as they were narrowed.
 */
#include "guesser/narrowing.h"

#include <algorithm>
#include <bitset>

#include "common/byte_reader.h"

namespace {

// Narrows the candidates of the codes one stretch reads; calls
// `narrowed(code)` for each code it narrows. False when the stretch has no
// reading left.
template <typename Narrowed>
bool narrowBy(const StretchConstraints& constraints, uint32_t stretch, Candidates& candidates,
              Narrowed narrowed)
{
    const ExactReadings& exact = constraints.exact[stretch];
    if (!exact.complete) {
        const LooseReadings loose =
            looseReadings(roomOf(constraints.disk, stretch), boundsOf(constraints.disk, stretch), candidates);
        if (!loose.readable) {
            return false;
        }
        for (size_t code = 0; code < actionCodes; ++code) {
            // Only a real loss is reported. Reporting an unchanged code would queue its readers
            // again without end.
            if ((candidates[code] & loose.allowed[code]) != candidates[code]) {
                candidates[code] &= loose.allowed[code];
                narrowed(code);
            }
        }
        return true;
    }
    // The readings the candidates still allow; a code that one of them
    // does not read is not narrowed.
    const std::vector<uint8_t>& scope = constraints.scopes[stretch];
    // Set only for the codes in scope, which spares clearing the arrays on each call. This is
    // sound as long as scopes is rebuilt whenever the listed readings change, so that it covers
    // each code they read.
    std::array<LayoutSet, actionCodes> used;
    std::array<size_t, actionCodes> readers;
    for (uint8_t code : scope) {
        used[code] = 0;
        readers[code] = 0;
    }
    size_t alive = 0;
    for (const ExactReading& reading : exact.readings) {
        const bool allowed = std::all_of(reading.begin(), reading.end(), [&](CodeLayout read) {
            return (candidates[read.code] & setOf(read.layout)) != 0;
        });
        if (!allowed) {
            continue;
        }
        ++alive;
        for (CodeLayout read : reading) {
            used[read.code] |= setOf(read.layout);
            // Compared with alive below, so a reading has to name a code no more than once.
            ++readers[read.code];
        }
    }
    if (alive == 0) {
        return false;
    }
    for (uint8_t code : scope) {
        // With three readings alive, a code that only two of them read could have any layout in
        // the third, so it is left alone. If all three read it, with layouts 0, 0 and 2, only 0
        // and 2 stay.
        if (readers[code] == alive && (candidates[code] & used[code]) != candidates[code]) {
            candidates[code] &= used[code];
            narrowed(code);
        }
    }
    return true;
}

// Finds, for each code, the stretches to look at again when its candidates shrink. It depends on
// counts, exact and scopes, and has to run again after a change to any of them.
void setReaders(StretchConstraints& constraints)
{
    const DiskEvidence& disk = constraints.disk;
    for (size_t code = 0; code < actionCodes; ++code) {
        std::vector<uint32_t>& readers = constraints.readers[code];
        readers.clear();
        for (uint32_t stretch : disk.stretchesHolding[code]) {
            const std::vector<uint8_t>& scope = constraints.scopes[stretch];
            // Until its readings are listed, a stretch may read any code whose byte it holds;
            // afterwards only those in its scope. The binary search relies on scopeOf giving the
            // codes in rising order.
            if (constraints.counts[stretch] &&
                (!constraints.exact[stretch].complete || std::binary_search(scope.begin(), scope.end(), code))) {
                readers.push_back(stretch);
            }
        }
    }
}

std::vector<uint8_t> scopeOf(const ExactReadings& exact)
{
    std::bitset<actionCodes> read;
    for (const ExactReading& reading : exact.readings) {
        for (CodeLayout code : reading) {
            read.set(code.code);
        }
    }
    std::vector<uint8_t> scope;
    for (size_t code = 0; code < actionCodes; ++code) {
        if (read[code]) {
            scope.push_back(static_cast<uint8_t>(code));
        }
    }
    return scope;
}

}  // namespace

DiskEvidence diskEvidence(std::span<const RoomFile> files)
{
    DiskEvidence disk;
    for (const RoomFile& file : files) {
        disk.rooms.push_back(roomEvidence(file));
    }
    for (uint32_t room = 0; room < disk.rooms.size(); ++room) {
        const RoomEvidence& evidence = disk.rooms[room];
        for (uint32_t index = 0; index < evidence.stretches.size(); ++index) {
            // Stretches are numbered through all rooms: if the first room has two, the first
            // stretch of the second room is number 2.
            const auto stretch = static_cast<uint32_t>(disk.stretches.size());
            disk.stretches.push_back({room, index});
            std::bitset<actionCodes> held;
            const Stretch bounds = evidence.stretches[index];
            for (size_t pos = bounds.begin; pos < bounds.end; ++pos) {
                ByteReader at{evidence.actions, pos};
                const uint8_t byte = at.u8();
                // Every byte is noted, argument or code, since which it is depends on the layouts
                // still being sought. The held set enters a stretch once per code, however often
                // the byte occurs.
                if (byte <= lastActionCode && !held[byte]) {
                    held.set(byte);
                    disk.stretchesHolding[byte].push_back(stretch);
                }
            }
        }
    }
    return disk;
}

const RoomEvidence& roomOf(const DiskEvidence& disk, uint32_t stretch)
{
    return disk.rooms[disk.stretches[stretch].room];
}

Stretch boundsOf(const DiskEvidence& disk, uint32_t stretch)
{
    const StretchAt at = disk.stretches[stretch];
    return disk.rooms[at.room].stretches[at.index];
}

StretchConstraints stretchConstraints(const DiskEvidence& disk, std::vector<bool> counts)
{
    const size_t stretches = disk.stretches.size();
    StretchConstraints constraints{disk, std::move(counts), {}, {}, {}};
    // Marked incomplete, so the first narrowing uses loose readings and setReaders takes every
    // counting stretch that holds the byte.
    constraints.exact.assign(stretches, ExactReadings{{}, false});
    constraints.scopes.assign(stretches, {});
    setReaders(constraints);
    return constraints;
}

std::optional<uint32_t> narrow(const StretchConstraints& constraints, Candidates& candidates,
                               std::span<const uint32_t> pending, Worklist& work,
                               std::array<std::vector<uint32_t>, actionCodes>* narrowedBy)
{
    work.queued.resize(constraints.disk.stretches.size(), false);
    auto enqueue = [&](uint32_t stretch) {
        if (constraints.counts[stretch] && !work.queued[stretch]) {
            work.queued[stretch] = true;
            work.queue.push_back(stretch);
        }
    };
    for (uint32_t stretch : pending) {
        enqueue(stretch);
    }
    while (!work.queue.empty()) {
        const uint32_t stretch = work.queue.front();
        work.queue.pop_front();
        // Cleared before the narrowing, so that a stretch which narrows one of its own codes can
        // queue itself for another pass.
        work.queued[stretch] = false;
        const bool readable = narrowBy(constraints, stretch, candidates, [&](size_t code) {
            if (narrowedBy != nullptr) {
                (*narrowedBy)[code].push_back(stretch);
            }
            for (uint32_t other : constraints.readers[code]) {
                enqueue(other);
            }
        });
        if (!readable) {
            // The caller may use the worklist again. A flag left set would keep its stretch from
            // ever being queued.
            for (uint32_t left : work.queue) {
                work.queued[left] = false;
            }
            work.queue.clear();
            return stretch;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> narrowFully(StretchConstraints& constraints, Candidates& candidates,
                                    std::array<std::vector<uint32_t>, actionCodes>* narrowedBy)
{
    const size_t stretches = constraints.disk.stretches.size();
    std::vector<uint32_t> all(stretches);
    for (uint32_t stretch = 0; stretch < stretches; ++stretch) {
        all[stretch] = stretch;
    }
    Worklist work;
    if (std::optional<uint32_t> unreadable = narrow(constraints, candidates, all, work, narrowedBy)) {
        return unreadable;
    }
    // Listing the readings of a stretch that had too many becomes
    // worthwhile again once the others have narrowed the candidates.
    for (;;) {
        std::vector<uint32_t> listed;
        for (uint32_t stretch = 0; stretch < stretches; ++stretch) {
            if (!constraints.counts[stretch] || constraints.exact[stretch].complete) {
                continue;
            }
            // Lists only what the present candidates allow. The list stays usable because
            // candidates never grow back, and narrowBy passes over readings that later losses rule
            // out.
            constraints.exact[stretch] = exactReadings(roomOf(constraints.disk, stretch),
                                                       boundsOf(constraints.disk, stretch), candidates,
                                                       exactReadingLimit);
            if (constraints.exact[stretch].complete) {
                constraints.scopes[stretch] = scopeOf(constraints.exact[stretch]);
                listed.push_back(stretch);
            }
        }
        // Each further round needs a newly completed stretch, and completed ones are not listed
        // again, so there are at most as many rounds as stretches.
        if (listed.empty()) {
            return std::nullopt;
        }
        setReaders(constraints);
        // Only the newly listed stretches can tell something new; others are queued when a code
        // they read narrows. A stretch listed with no readings at all is caught here as
        // unreadable.
        if (std::optional<uint32_t> unreadable = narrow(constraints, candidates, listed, work, narrowedBy)) {
            return unreadable;
        }
    }
}
