/*
 * Decodes script elements from the room's bytes. readScriptElement maps the opcode to a kind
 * through the table of its script, lets the matching reader take the operands, and after a call
 * looks for an else marker. The operand readers do not test each read; cursor.ranOut is checked
 * once after them, and until then the element keeps its initial kind, CutOff. scriptStart and
 * insideScript give a reading loop its bounds.
 */
#include "lister/script_elements.h"

namespace {

// The operands of each element, read in the order they are stored. Each
// leaves `cursor.ranOut` set when the data ends first.
void readPositionCall(ByteReader& cursor, ScriptElement& element)
{
    // A braced list is evaluated from left to right, so the three reads take P2, P3 and P4 in
    // stored order. The opcode must already be set.
    element.position = {*element.opcode, cursor.u8(), cursor.u8(), cursor.u8()};
    element.conditions = readConditionList(cursor);
    element.actionOffset = cursor.le16();
}

void readConditionCall(ByteReader& cursor, ScriptElement& element)
{
    element.conditions = readConditionList(cursor);
    element.actionOffset = cursor.le16();
}

void readSaidCall(ByteReader& cursor, ScriptElement& element)
{
    element.words = {*element.opcode, cursor.u8()};
    element.conditions = readConditionList(cursor);
    element.actionOffset = cursor.le16();
}

void readConditionBlock(ByteReader& cursor, ScriptElement& element)
{
    element.conditions = readConditionList(cursor);
    element.blockLength = cursor.le16();
}

void readPositionBlock(ByteReader& cursor, ScriptElement& element)
{
    element.position = {cursor.u8(), cursor.u8(), cursor.u8(), cursor.u8()};
    element.conditions = readConditionList(cursor);
    element.blockLength = cursor.le16();
}

void readIgnoreBlock(ByteReader& cursor, ScriptElement& element)
{
    element.blockLength = cursor.le16();
}

ElementKind idleKind(uint8_t opcode)
{
    switch (opcode) {
    case opConditionCall:
        return ElementKind::ConditionCall;
    case opConditionBlock:
        return ElementKind::ConditionBlock;
    case opPositionBlock:
        return ElementKind::Refused;
    case opIgnoreBlock:
        return ElementKind::IgnoreBlock;
    case opReturn:
        return ElementKind::Return;
    default:
        return ElementKind::PositionCall;
    }
}

ElementKind inputKind(uint8_t opcode)
{
    switch (opcode) {
    case opConditionCall:
    case opConditionBlock:
        return ElementKind::ConditionBlock;
    case opPositionBlock:
        return ElementKind::PositionBlock;
    case opIgnoreBlock:
        return ElementKind::IgnoreBlock;
    case opReturn:
        return ElementKind::Return;
    default:
        return ElementKind::SaidCall;
    }
}

// Where the data ends there is no marker to find.
void readElseMarker(ByteReader& cursor, ScriptElement& element)
{
    // 254 is also the opcode of an ignore block. Directly after a call it counts as the else
    // marker, so this test has to come before the next element is read.
    if (!cursor.nextIs(elseMarker)) {
        return;
    }
    cursor.skip(1);
    uint16_t length = cursor.le16();
    // The operands were all read before this call, so ranOut can only mean that the marker's
    // length is cut off.
    if (cursor.ranOut) {
        element.elseCutOff = true;
        return;
    }
    // The branch is counted from behind the length field: a marker at 60 leaves the cursor at 63,
    // and a length of 20 gives 83.
    element.elseEnd = cursor.pos + length;
}

}  // namespace

bool callsAction(ElementKind kind)
{
    return kind == ElementKind::PositionCall || kind == ElementKind::ConditionCall ||
           kind == ElementKind::SaidCall;
}

size_t scriptStart(Script script, const RoomAreas& room)
{
    return script == Script::Idle ? room.idleStart : room.inputStart;
}

// Tests only the position where an element would start; its operands may still reach past the end
// of the script's area.
bool insideScript(Script script, const RoomAreas& room, size_t pos)
{
    return script == Script::Idle ? pos <= room.inputStart : pos < room.messageStart;
}

std::span<const uint8_t> readConditionList(ByteReader& cursor)
{
    size_t start = cursor.pos;
    // The end is looked for only where a variable number would stand, so 254 can also be the
    // second byte of a pair. The bytes 7, 254, 254 are one condition, variable 7 != 126, followed
    // by the end of the list.
    while (!cursor.atEnd() && !cursor.nextIs(conditionListEnd)) {
        cursor.skip(2);
    }
    size_t end = cursor.pos;
    cursor.u8();  // the list's 254
    if (cursor.ranOut) {
        return {};
    }
    // A view into the room data, not a copy, and without the closing 254.
    return cursor.data.subspan(start, end - start);
}

ScriptElement readScriptElement(Script script, ByteReader& cursor)
{
    ScriptElement element;
    // Leaves the opcode empty, which tells this case apart from an element cut off among its
    // operands.
    if (!cursor.has(1)) {
        return element;
    }
    element.opcode = cursor.u8();
    const ElementKind kind = script == Script::Idle ? idleKind(*element.opcode) : inputKind(*element.opcode);
    switch (kind) {
    case ElementKind::PositionCall:
        readPositionCall(cursor, element);
        break;
    case ElementKind::ConditionCall:
        readConditionCall(cursor, element);
        break;
    case ElementKind::SaidCall:
        readSaidCall(cursor, element);
        break;
    case ElementKind::ConditionBlock:
        readConditionBlock(cursor, element);
        break;
    case ElementKind::PositionBlock:
        readPositionBlock(cursor, element);
        break;
    case ElementKind::IgnoreBlock:
        readIgnoreBlock(cursor, element);
        break;
    case ElementKind::Refused:
    case ElementKind::Return:
    case ElementKind::CutOff:
        break;
    }
    if (cursor.ranOut) {
        return element;  // CutOff, with the opcode that began it
    }
    element.kind = kind;
    // Comes after the ranOut check above, so that a cut-off else marker does not turn a call with
    // complete operands into CutOff.
    if (callsAction(kind)) {
        readElseMarker(cursor, element);
    }
    return element;
}
