#include "guesser/room_evidence.h"

#include <algorithm>
#include <array>

#include "common/byte_reader.h"
#include "lister/room.h"
#include "lister/script_elements.h"

namespace {

// Message offsets are 16-bit: no message past this can be named.
constexpr size_t messageOffsets = 0x10000;

// The offsets of the sequences the scripts call, and the variables their
// conditions test, read element by element as the listing reads them,
// both scripts to their return or end.
void readScripts(const RoomAreas& room, RoomEvidence& evidence)
{
    for (Script script : {Script::Idle, Script::Input}) {
        ByteReader cursor{room.data, scriptStart(script, room)};
        while (insideScript(script, room, cursor.pos)) {
            const ScriptElement element = readScriptElement(script, cursor);
            ByteReader conditions{element.conditions};
            while (!conditions.atEnd()) {
                evidence.testedVariables.set(conditions.u8());
                conditions.skip(1);  // the comparison and value
            }
            if (callsAction(element.kind)) {
                if (element.actionOffset < evidence.actions.size()) {
                    evidence.called[element.actionOffset] = true;
                }
            }
            if (element.kind == ElementKind::CutOff || element.kind == ElementKind::Return) {
                break;
            }
        }
    }
}

// Per message offset: the number of the whole message that starts there,
// or noMessage. A message starts at offset 0 and after every 0 byte; the
// bytes after the last 0 of the data make no whole message.
std::vector<uint32_t> messageStarts(const RoomAreas& room, size_t& count)
{
    ByteReader area{room.data, room.messageStart};
    const size_t length = std::min(area.remaining(), messageOffsets);
    std::vector<uint32_t> starts(length, noMessage);
    bool atStart = true;
    size_t start = 0;
    for (size_t offset = 0; offset < area.remaining(); ++offset) {
        ByteReader at{room.data, room.messageStart + offset};
        if (atStart) {
            start = offset;
            atStart = false;
        }
        if (at.u8() == messageEnd) {
            if (start < length) {
                starts[start] = static_cast<uint32_t>(count++);
            }
            atStart = true;
        }
    }
    return starts;
}

// The widest record: a code and four message offsets.
constexpr size_t widestRecord = 1 + actionArgSlots * argumentBytes(ArgType::MsgOfs);
constexpr size_t landings = size_t{1} << widestRecord;  // bit k: a message start k bytes after the code

// Per layout: bit k set where a MSGOFS starts k bytes after the code.
constexpr std::array<size_t, layoutCount> makeMessageStarts()
{
    std::array<size_t, layoutCount> starts{};
    for (size_t id = 0; id < layoutCount; ++id) {
        const Layout layout = layoutOf(static_cast<LayoutId>(id));
        size_t at = 1;
        for (size_t slot = 0; slot < layout.arguments; ++slot) {
            const bool message = isMessageSlot(layout, slot);
            starts[id] |= message ? size_t{1} << at : 0;
            at += argumentBytes(message ? ArgType::MsgOfs : ArgType::Num);
        }
    }
    return starts;
}

// The layouts whose message offsets all name a message, by where the two
// bytes at k bytes after the code do (bit k).
constexpr std::array<LayoutSet, landings> makeLandingFits()
{
    constexpr std::array<size_t, layoutCount> messageStarts = makeMessageStarts();
    std::array<LayoutSet, landings> fits{};
    for (size_t landing = 0; landing < landings; ++landing) {
        for (size_t id = 0; id < layoutCount; ++id) {
            fits[landing] |= (messageStarts[id] & ~landing) == 0 ? LayoutSet{1} << id : 0;
        }
    }
    return fits;
}

// The layouts whose arguments take at most `room` bytes (only the first
// widestRecord matter).
constexpr std::array<LayoutSet, widestRecord> makeRoomFits()
{
    std::array<LayoutSet, widestRecord> fits{};
    for (size_t room = 0; room < widestRecord; ++room) {
        for (size_t id = 0; id < layoutCount; ++id) {
            fits[room] |= layoutWidths[id] <= room ? LayoutSet{1} << id : 0;
        }
    }
    return fits;
}

LayoutSet layoutsThatFit(const RoomEvidence& evidence, size_t pos)
{
    static constexpr std::array<LayoutSet, landings> landingFits = makeLandingFits();
    static constexpr std::array<LayoutSet, widestRecord> roomFits = makeRoomFits();
    size_t landing = 0;
    for (size_t k = 1; k < widestRecord && pos + k < evidence.messageAt.size(); ++k) {
        landing |= evidence.messageAt[pos + k] != noMessage ? size_t{1} << k : 0;
    }
    const size_t room = std::min(evidence.actions.size() - pos - 1, widestRecord - 1);
    return landingFits[landing] & roomFits[room];
}

}  // namespace

RoomEvidence roomEvidence(const RoomFile& file)
{
    const LoadedRoom room = loadRoom(file.bytes);
    const RoomAreas& areas = room.areas;
    RoomEvidence evidence;
    evidence.name = file.name;
    evidence.damage = room.damage;
    evidence.actions = areas.data.subspan(areas.actionStart, areas.idleStart - areas.actionStart);
    evidence.called.assign(evidence.actions.size(), false);
    readScripts(areas, evidence);

    const std::vector<uint32_t> starts = messageStarts(areas, evidence.messageCount);
    const size_t positions = evidence.actions.size();
    evidence.messageAt.assign(positions, noMessage);
    for (size_t pos = 0; pos < positions; ++pos) {
        ByteReader at{evidence.actions, pos};
        const uint16_t offset = at.le16();
        if (!at.ranOut && offset < starts.size()) {
            evidence.messageAt[pos] = starts[offset];
        }
    }
    evidence.fits.assign(positions, 0);
    for (size_t pos = 0; pos < positions; ++pos) {
        ByteReader at{evidence.actions, pos};
        if (at.u8() <= lastActionCode) {
            evidence.fits[pos] = layoutsThatFit(evidence, pos);
        }
    }
    size_t begin = 0;
    for (size_t pos = 1; pos <= positions; ++pos) {
        if (pos == positions || evidence.called[pos]) {
            evidence.stretches.push_back({begin, pos});
            begin = pos;
        }
    }
    return evidence;
}
