/*
 * Reads the action area from its first byte up to the Idle script, noting where each message
 * offset lies and what it holds. It then reads both scripts and requires each action they call
 * inside the area to begin where the first pass saw a record begin, which shows up signatures of
 * the wrong length. A failure returns a new walk with only the reason in it, so half-filled lists
 * never reach the caller.
 */
#include "translator/action_walk.h"

#include <set>

#include "common/byte_reader.h"
#include "lister/actions.h"
#include "lister/script_elements.h"

namespace {

ActionWalk fault(const std::string& why)
{
    ActionWalk walk;
    walk.fault = why;
    return walk;
}

}  // namespace

ActionWalk walkActionArea(const LoadedRoom& room, const NameTables& names)
{
    const RoomAreas& areas = room.areas;
    if (!room.damage.empty()) {
        return fault(room.damage);
    }
    ActionWalk walk;
    std::set<size_t> recordStarts;  // from the start of the action area
    // The span begins at the front of the data, not at the area, so positions noted from the
    // cursor count from there; its end at idleStart makes an overlong argument run out.
    ByteReader cursor{areas.data.first(areas.idleStart), areas.actionStart};
    bool sequenceOpen = false;
    while (!cursor.atEnd()) {
        const size_t codeAt = cursor.pos - areas.actionStart;
        // Noted before the code is tested, so a call that lands directly on a 255, an empty
        // sequence, is accepted too.
        recordStarts.insert(codeAt);
        const uint8_t code = cursor.u8();
        sequenceOpen = code != sequenceEnd;
        if (code == sequenceEnd) {
            continue;
        }
        // Must come before the code is used as an index into the signatures.
        if (code > lastActionCode) {
            return fault("the action area holds the invalid action code " + std::to_string(code) + " at position " +
                         std::to_string(codeAt));
        }
        for (ArgType type : names.actions[code].args) {
            const size_t argumentAt = cursor.pos;
            if (type == ArgType::MsgOfs) {
                const uint16_t offset = cursor.le16();
                walk.messageArguments.push_back(argumentAt);
                walk.messageOffsets.push_back(offset);
            } else {
                cursor.skip(argumentBytes(type));
            }
        }
        if (cursor.ranOut) {
            return fault("the arguments of action " + std::to_string(code) + " at position " + std::to_string(codeAt) +
                         " run past the end of the action area");
        }
    }
    // An area with no bytes leaves the flag false and passes.
    if (sequenceOpen) {
        return fault("the action area's last sequence does not end with 255");
    }
    for (Script script : {Script::Idle, Script::Input}) {
        ByteReader elements{areas.data, scriptStart(script, areas)};
        while (insideScript(script, areas, elements.pos)) {
            const ScriptElement element = readScriptElement(script, elements);
            // A call past the area prints nothing from it.
            const bool insideArea = element.actionOffset < areas.idleStart - areas.actionStart;
            if (callsAction(element.kind) && insideArea && recordStarts.count(element.actionOffset) == 0) {
                return fault(std::string(script == Script::Idle ? "the Idle" : "the Input") +
                             " script calls action offset " + std::to_string(element.actionOffset) +
                             ", where no record starts when the area is read with these signatures");
            }
            if (element.kind == ElementKind::CutOff || element.kind == ElementKind::Return) {
                break;
            }
        }
    }
    walk.whole = true;
    return walk;
}
