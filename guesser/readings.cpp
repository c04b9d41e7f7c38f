#include "guesser/readings.h"

#include <algorithm>
#include <bit>

#include "common/byte_reader.h"

namespace {

// A position is reached either at the start of a sequence (right after a
// 255, or at the stretch's start) or in the middle of one (right after a
// record).
using Arrivals = uint8_t;
constexpr Arrivals atStart = 1;
constexpr Arrivals inSequence = 2;

uint8_t byteAt(const RoomEvidence& room, size_t pos)
{
    ByteReader at{room.actions, pos};
    return at.u8();
}

// The candidate layouts a record at `pos` may take.
LayoutSet layoutsAt(const RoomEvidence& room, const Candidates& candidates, size_t pos, uint8_t code)
{
    return candidates[code] & room.fits[pos];
}

// Calls `step` with each layout in `layouts` and the position after the
// record.
template <typename Step>
void forEachLayout(LayoutSet layouts, size_t pos, Step step)
{
    while (layouts != 0) {
        const auto id = static_cast<LayoutId>(std::countr_zero(layouts));
        layouts &= layouts - 1;
        step(id, pos + 1 + layoutBytes(id));
    }
}

// Indexed from the stretch's start: forward, the ways loose readings from
// the start arrive at a position; backward, the ways of arriving from
// which a loose reading goes on to the end, arriving there at a start.
// Records end inside the area, but may reach past the stretch: such a
// reading arrives nowhere.
struct Arrival {
    std::vector<Arrivals> forward;
    std::vector<Arrivals> backward;
};

std::vector<Arrivals> backwardArrivals(const RoomEvidence& room, Stretch stretch, const Candidates& candidates)
{
    const size_t length = stretch.end - stretch.begin;
    std::vector<Arrivals> backward(length + 1, 0);
    backward[length] = atStart;
    for (size_t at = length; at-- > 0;) {
        const size_t pos = stretch.begin + at;
        const uint8_t code = byteAt(room, pos);
        bool goesOn = false;
        if (code == sequenceEnd) {
            goesOn = (backward[at + 1] & atStart) != 0;
        } else if (code <= lastActionCode) {
            forEachLayout(layoutsAt(room, candidates, pos, code), pos, [&](LayoutId, size_t next) {
                goesOn = goesOn || (next <= stretch.end && (backward[next - stretch.begin] & inSequence) != 0);
            });
        }
        backward[at] = goesOn ? atStart | inSequence : 0;
    }
    return backward;
}

Arrival arrivals(const RoomEvidence& room, Stretch stretch, const Candidates& candidates)
{
    const size_t length = stretch.end - stretch.begin;
    Arrival arrival{std::vector<Arrivals>(length + 1, 0), backwardArrivals(room, stretch, candidates)};
    std::vector<Arrivals>& forward = arrival.forward;
    forward[0] = atStart;
    for (size_t at = 0; at < length; ++at) {
        if (forward[at] == 0) {
            continue;
        }
        const size_t pos = stretch.begin + at;
        const uint8_t code = byteAt(room, pos);
        if (code == sequenceEnd) {
            forward[at + 1] |= atStart;
        } else if (code <= lastActionCode) {
            forEachLayout(layoutsAt(room, candidates, pos, code), pos, [&](LayoutId, size_t next) {
                if (next <= stretch.end) {
                    forward[next - stretch.begin] |= inSequence;
                }
            });
        }
    }
    return arrival;
}

// The depth-first walk behind exactReadings: at each code whose layout
// the path has not fixed yet, each candidate layout from which the loose
// readings still reach the end.
struct ExactWalk {
    const RoomEvidence& room;
    Stretch stretch;
    const Candidates& candidates;
    const std::vector<Arrivals>& backward;
    size_t limit;
    size_t stepsLeft = exactReadingSteps;
    ExactReadings result{};
    std::array<int, actionCodes> fixed{};  // per code: its layout + 1, or 0
    ExactReading path{};

    bool goesOn(size_t next, Arrivals arrival) const
    {
        return next <= stretch.end && (backward[next - stretch.begin] & arrival) != 0;
    }

    void walk(size_t pos)
    {
        if (!result.complete) {
            return;
        }
        if (stepsLeft == 0) {
            result.complete = false;
            return;
        }
        --stepsLeft;
        if (pos == stretch.end) {
            if (result.readings.size() == limit) {
                result.complete = false;
                return;
            }
            ExactReading reading = path;
            std::sort(reading.begin(), reading.end(),
                      [](CodeLayout a, CodeLayout b) { return a.code < b.code; });
            result.readings.push_back(std::move(reading));
            return;
        }
        const uint8_t code = byteAt(room, pos);
        if (code == sequenceEnd) {
            if (goesOn(pos + 1, atStart)) {
                walk(pos + 1);
            }
            return;
        }
        if (fixed[code] != 0) {
            const auto id = static_cast<LayoutId>(fixed[code] - 1);
            const size_t next = pos + 1 + layoutBytes(id);
            if ((room.fits[pos] & setOf(id)) != 0 && goesOn(next, inSequence)) {
                walk(next);
            }
            return;
        }
        forEachLayout(layoutsAt(room, candidates, pos, code), pos, [&](LayoutId id, size_t next) {
            if (!goesOn(next, inSequence)) {
                return;
            }
            fixed[code] = id + 1;
            path.push_back({code, id});
            walk(next);
            path.pop_back();
            fixed[code] = 0;
        });
    }
};

}  // namespace

LooseReadings looseReadings(const RoomEvidence& room, Stretch stretch, const Candidates& candidates)
{
    LooseReadings readings;
    readings.allowed.fill(allLayouts);
    const size_t length = stretch.end - stretch.begin;
    const Arrival arrival = arrivals(room, stretch, candidates);
    readings.readable = (arrival.forward[length] & arrival.backward[length] & atStart) != 0;
    if (!readings.readable) {
        return readings;
    }

    // The layouts the readings use at each position they pass; a position
    // is sure to be read as a code unless a record of some reading covers
    // it.
    std::vector<LayoutSet> used(length, 0);
    std::vector<int> coverChange(length + 1, 0);
    for (size_t at = 0; at < length; ++at) {
        if ((arrival.forward[at] & arrival.backward[at]) == 0) {
            continue;
        }
        const size_t pos = stretch.begin + at;
        const uint8_t code = byteAt(room, pos);
        if (code > lastActionCode) {
            continue;  // a 255: it ends a sequence and covers nothing
        }
        forEachLayout(layoutsAt(room, candidates, pos, code), pos, [&](LayoutId id, size_t next) {
            if (next <= stretch.end && (arrival.backward[next - stretch.begin] & inSequence) != 0) {
                used[at] |= setOf(id);
                ++coverChange[at + 1];
                --coverChange[next - stretch.begin];
            }
        });
    }
    int cover = 0;
    for (size_t at = 0; at < length; ++at) {
        cover += coverChange[at];
        if (cover == 0 && used[at] != 0) {
            readings.allowed[byteAt(room, stretch.begin + at)] &= used[at];
        }
    }
    return readings;
}

ExactReadings exactReadings(const RoomEvidence& room, Stretch stretch, const Candidates& candidates,
                            size_t limit)
{
    const std::vector<Arrivals> backward = backwardArrivals(room, stretch, candidates);
    ExactWalk walk{room, stretch, candidates, backward, limit};
    if ((backward[0] & atStart) != 0) {
        walk.walk(stretch.begin);
    }
    return std::move(walk.result);
}

void settledReading(const RoomEvidence& room, Stretch stretch, const Layouts& layouts, SettledReading& reading)
{
    const size_t areaEnd = room.actions.size();
    bool inside = false;  // inside a sequence
    size_t pos = stretch.begin;
    auto fail = [&](ReadingFault fault) {
        reading.fault = fault;
        reading.faultAt = pos;
    };
    while (pos < stretch.end) {
        const uint8_t code = byteAt(room, pos);
        if (code == sequenceEnd) {
            ++pos;
            inside = false;
            reading.uncalledStarts += pos < stretch.end ? 1 : 0;
            continue;
        }
        if (code > lastActionCode) {
            return fail(ReadingFault::InvalidCode);
        }
        const LayoutId layout = layouts[code];
        if ((room.fits[pos] & setOf(layout)) == 0) {
            const bool cutOff = pos + 1 + layoutBytes(layout) > areaEnd;
            return fail(cutOff ? ReadingFault::RecordCutOff : ReadingFault::NoMessage);
        }
        reading.records.push_back({pos, code});
        inside = true;
        pos += 1 + layoutBytes(layout);
    }
    if (pos > stretch.end) {
        pos = stretch.end;
        return fail(ReadingFault::CallMidSequence);
    }
    if (inside) {
        return fail(stretch.end == areaEnd ? ReadingFault::Unended : ReadingFault::CallMidSequence);
    }
}

SettledReading settledReading(const RoomEvidence& room, const Layouts& layouts)
{
    SettledReading reading;
    for (const Stretch& stretch : room.stretches) {
        settledReading(room, stretch, layouts, reading);
        if (reading.fault != ReadingFault::None) {
            break;
        }
    }
    return reading;
}

std::vector<RecordAt> calledRecords(const RoomEvidence& room, const Layouts& layouts)
{
    std::vector<RecordAt> records;
    const size_t end = room.actions.size();
    for (size_t start = 0; start < end; ++start) {
        if (!room.called[start]) {
            continue;
        }
        for (size_t pos = start; pos < end;) {
            const uint8_t code = byteAt(room, pos);
            if (code > lastActionCode) {
                break;  // the end, or an invalid code
            }
            records.push_back({pos, code});
            pos += 1 + layoutBytes(layouts[code]);
        }
    }
    return records;
}
