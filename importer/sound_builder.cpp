#include "importer/sound_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "common/byte_order.h"
#include "converter/psg_writer.h"
#include "converter/sound.h"
#include "converter/ticks.h"
#include "converter/vgm.h"

namespace {

constexpr uint8_t tonePeriodHighMask = 0x3F;
constexpr int tonePeriodLowBits = 4;
constexpr uint32_t longestTonePeriod = 0x400;  // written as 0 (the header's flag bit 0)
constexpr uint32_t shortestTonePeriod = 1;
constexpr int toneRegisters[] = {0, 2, 4};
constexpr double centsPerOctave = 1200;

struct SlotWrite {
    uint8_t slot = 0;  // 2r: register r's data, 2r + 1: its latched nibble
    uint8_t value = 0;
};

// What the VGM stream has written, before any of it is gathered.
struct VgmChip {
    int latchedRegister = 0;
    std::array<uint8_t, psgSlotCount> slots{};
};

// An event's PSG bytes lie in the builder's one run of bytes, `count` of
// them from `first`, so that no tick costs an allocation of its own.
struct Event {
    uint64_t tick = 0;
    size_t first = 0;
    size_t count = 0;
};

struct Builder {
    uint32_t psgClock = 0;
    VgmChip chip;
    PsgWriter writer;
    uint64_t tick = 0;
    std::vector<SlotWrite> gathered;  // this tick's, one a slot, in the order last written
    std::vector<uint8_t> sent;        // the bytes the writer let out, tick after tick
    std::vector<Event> written;       // the ticks with bytes to send, in order
    SoundBuildReport report;
};

uint8_t latchByte(int reg, uint8_t nibble)
{
    return static_cast<uint8_t>(psgLatchBit | reg << psgRegisterShift | (nibble & psgLatchValueMask));
}

void gatherWrite(Builder& builder, uint8_t psgByte)
{
    SlotWrite write;
    if ((psgByte & psgLatchBit) != 0) {
        builder.chip.latchedRegister = (psgByte >> psgRegisterShift) & psgRegisterMask;
        write = {static_cast<uint8_t>(2 * builder.chip.latchedRegister + 1),
                 static_cast<uint8_t>(psgByte & psgLatchValueMask)};
    } else {
        write = {static_cast<uint8_t>(2 * builder.chip.latchedRegister),
                 static_cast<uint8_t>(psgByte & psgDataValueMask)};
    }
    builder.chip.slots[write.slot] = write.value;
    auto earlier = std::find_if(builder.gathered.begin(), builder.gathered.end(),
                                [&](const SlotWrite& w) { return w.slot == write.slot; });
    if (earlier != builder.gathered.end()) {
        if (earlier->value == write.value) {
            return;
        }
        ++builder.report.mergedWrites;
        builder.gathered.erase(earlier);
    }
    builder.gathered.push_back(write);
}

// Sets the gathered write to `slot` to `value`, adding it before or after
// the write at `beside` when there is none.
void setGathered(std::vector<SlotWrite>& gathered, uint8_t slot, uint8_t value, size_t beside, bool after)
{
    for (SlotWrite& write : gathered) {
        if (write.slot == slot) {
            write.value = value;
            return;
        }
    }
    gathered.insert(gathered.begin() + static_cast<long>(after ? beside + 1 : beside), SlotWrite{slot, value});
}

uint32_t rescaledPeriod(Builder& builder, uint32_t period)
{
    if (period == 0) {
        period = longestTonePeriod;
    }
    double exact = static_cast<double>(period) * vgmPsgClock / builder.psgClock;
    double rounded = std::round(exact);
    double kept = std::clamp(rounded, double{shortestTonePeriod}, double{longestTonePeriod});
    if (kept != rounded) {
        ++builder.report.clampedPeriods;
    }
    double cents = std::abs(centsPerOctave * std::log2(kept / exact));
    builder.report.largestPitchErrorCents = std::max(builder.report.largestPitchErrorCents, cents);
    return static_cast<uint32_t>(kept) % longestTonePeriod;
}

void rescaleTonePeriods(Builder& builder)
{
    for (int reg : toneRegisters) {
        uint8_t dataSlot = static_cast<uint8_t>(2 * reg);
        uint8_t nibbleSlot = static_cast<uint8_t>(dataSlot + 1);
        auto written = std::find_if(builder.gathered.begin(), builder.gathered.end(), [&](const SlotWrite& w) {
            return w.slot == dataSlot || w.slot == nibbleSlot;
        });
        if (written == builder.gathered.end()) {
            continue;
        }
        size_t at = static_cast<size_t>(written - builder.gathered.begin());
        bool nibbleFirst = written->slot == nibbleSlot;
        uint32_t period = (builder.chip.slots[dataSlot] & tonePeriodHighMask) << tonePeriodLowBits |
                          (builder.chip.slots[nibbleSlot] & psgLatchValueMask);
        uint32_t scaled = rescaledPeriod(builder, period);
        setGathered(builder.gathered, nibbleSlot, static_cast<uint8_t>(scaled & psgLatchValueMask), at, false);
        setGathered(builder.gathered, dataSlot, static_cast<uint8_t>(scaled >> tonePeriodLowBits), at, nibbleFirst);
    }
}

void send(PsgWriter& writer, std::vector<uint8_t>& out, uint8_t psgByte)
{
    PsgBytes bytes = writePsgByte(writer, psgByte);
    out.insert(out.end(), bytes.bytes.begin(), bytes.bytes.begin() + static_cast<long>(bytes.count));
}

// Sends the tick's gathered writes through the writer and keeps what it lets out.
void finishTick(Builder& builder)
{
    if (builder.psgClock != vgmPsgClock) {
        rescaleTonePeriods(builder);
    }
    std::vector<uint8_t>& out = builder.sent;
    const size_t first = out.size();
    PsgWriter& writer = builder.writer;
    for (const SlotWrite& write : builder.gathered) {
        int reg = write.slot / 2;
        if (write.slot % 2 == 1) {
            send(writer, out, latchByte(reg, write.value));
            continue;
        }
        // A data byte goes to the register latched last: before any latch,
        // register 0, as the converter reads it.
        bool latchMet = (writer.shadow.latch & psgLatchBit) != 0;
        int latched = latchMet ? (writer.shadow.latch >> psgRegisterShift) & psgRegisterMask : 0;
        if (latched != reg) {
            uint8_t nibble = writer.shadow.slots[write.slot + 1];
            send(writer, out, latchByte(reg, nibble == psgSlotUnwritten ? 0 : nibble));
        }
        send(writer, out, write.value);
    }
    builder.gathered.clear();
    if (out.size() > first) {
        builder.written.push_back({builder.tick, first, out.size() - first});
    }
}

void appendEvent(std::vector<uint8_t>& file, std::span<const uint8_t> psgBytes, uint64_t ticks)
{
    file.push_back(static_cast<uint8_t>(psgBytes.size()));
    file.insert(file.end(), psgBytes.begin(), psgBytes.end());
    uint64_t first = std::min<uint64_t>(ticks, longestDuration);
    file.push_back(static_cast<uint8_t>(first));
    for (ticks -= first; ticks > 0;) {
        uint64_t part = std::min<uint64_t>(ticks, longestDuration);
        file.insert(file.end(), {0, static_cast<uint8_t>(part)});
        ticks -= part;
    }
}

}  // namespace

BuiltSound buildSound(const VgmTimeline& timeline, uint32_t psgClock, uint8_t endByte)
{
    Builder builder;
    builder.psgClock = psgClock;
    resetPsgWriter(builder.writer);
    builder.report.rescaled = psgClock != vgmPsgClock;
    const uint64_t lastTick = std::max<uint64_t>(ticksNearest(timeline.totalSamples), 1) - 1;

    // Most writes fall in the tick of the write before: the tick's samples
    // are worked out once, when a write falls outside them.
    uint64_t start = 0;
    uint64_t nextStart = tickStartSample(1);
    for (const TimedPsgWrite& write : timeline.writes) {
        if (write.sample < start || write.sample >= nextStart) {
            uint64_t tick = std::min(tickOfSample(write.sample), lastTick);
            if (tick != builder.tick) {
                finishTick(builder);
                builder.tick = tick;
            }
            start = tickStartSample(tick);
            nextStart = tick == lastTick ? UINT64_MAX : tickStartSample(tick + 1);
        }
        uint64_t error = write.sample >= start ? write.sample - start : start - write.sample;
        builder.report.largestTimingErrorSamples = std::max(builder.report.largestTimingErrorSamples, error);
        gatherWrite(builder, write.psgByte);
    }
    finishTick(builder);

    // Every event start, in order: the first tick, the ticks with writes,
    // the waits' ends at tick starts, the last tick.
    std::vector<Event> events{Event{}};
    auto startAt = [&](uint64_t tick) {
        if (events.back().tick != tick) {
            events.push_back({tick, 0, 0});
        }
    };
    auto waitEnd = timeline.tickStartWaitEnds.begin();
    for (Event& event : builder.written) {
        for (; waitEnd != timeline.tickStartWaitEnds.end() && tickOfSample(*waitEnd) < event.tick; ++waitEnd) {
            startAt(tickOfSample(*waitEnd));
        }
        startAt(event.tick);
        events.back().first = event.first;
        events.back().count = event.count;
    }
    for (; waitEnd != timeline.tickStartWaitEnds.end() && tickOfSample(*waitEnd) <= lastTick; ++waitEnd) {
        startAt(tickOfSample(*waitEnd));
    }
    startAt(lastTick);

    BuiltSound sound;
    sound.report = builder.report;
    const std::span<const uint8_t> sent(builder.sent);
    auto psgBytesOf = [&](const Event& event) { return sent.subspan(event.first, event.count); };
    sound.file.resize(soundLengthFieldSize);
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        appendEvent(sound.file, psgBytesOf(events[i]), events[i + 1].tick - events[i].tick);
        if (sound.file.size() - soundLengthFieldSize > soundMostEventBytes) {
            sound.tooLong = true;
            sound.file.clear();
            return sound;
        }
    }
    const std::span<const uint8_t> last = psgBytesOf(events.back());
    sound.file.push_back(static_cast<uint8_t>(last.size()));
    sound.file.insert(sound.file.end(), last.begin(), last.end());
    sound.file.push_back(endByte);
    size_t eventBytes = sound.file.size() - soundLengthFieldSize;
    if (eventBytes > soundMostEventBytes) {
        sound.tooLong = true;
        sound.file.clear();
        return sound;
    }
    putLe16(sound.file.data(), static_cast<uint16_t>(eventBytes));
    return sound;
}
