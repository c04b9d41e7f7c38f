/*
 * Builds a room's scripts from the inside out: each element is returned as finished bytes, so an
 * enclosing block only has to measure its body. Offsets impose an order on the caller. Messages
 * are added first, because actions embed their offsets; action sequences come next, because script
 * elements embed theirs; roomParts then gathers the four areas.
 */
#include "sample/room_assembler.h"

#include "common/byte_order.h"

namespace {

// The same number means different things by script and position: 251 is a call in Idle but a
// condition in Input, and 254 ends a condition list, opens an ignore block or marks an else.
constexpr uint8_t listEnd = 254;
constexpr uint8_t opIdleCall = 251;
constexpr uint8_t opIdleIf = 252;
constexpr uint8_t opIdleBad = 253;
constexpr uint8_t opInputIf = 251;
constexpr uint8_t opInputIfToo = 252;
constexpr uint8_t opInputPosn = 253;
constexpr uint8_t opIgnore = 254;
constexpr uint8_t opReturn = 255;
constexpr uint8_t elseMarker = 254;
constexpr uint8_t actionEnd = 255;
constexpr uint8_t notEqualBit = 0x80;

Bytes le16(size_t value)
{
    Bytes out;
    appendLe16(out, static_cast<uint16_t>(value));
    return out;
}

Bytes conditionList(const Conditions& conditions)
{
    Bytes out;
    for (const Condition& condition : conditions) {
        out.push_back(condition.variable);
        // The top bit carries the comparison, which is why values stop at 127: variable 5 != 1 is
        // stored as 05 81. An empty list is just the end byte.
        out.push_back(static_cast<uint8_t>(condition.value | (condition.notEqual ? notEqualBit : 0)));
    }
    out.push_back(listEnd);
    return out;
}

// The length counts the body alone, not the header or itself: ignore around a single FF gives FE
// 01 00 FF.
Bytes block(const Bytes& header, const Bytes& body)
{
    return join({header, le16(body.size()), body});
}

}  // namespace

Bytes join(std::initializer_list<Bytes> pieces)
{
    Bytes out;
    for (const Bytes& piece : pieces) {
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

// No opcode is written, so p1 stands where one would; a p1 of 251 would start just like idleCall.
Bytes idlePosn(Position at, const Conditions& conditions, uint16_t actionOffset)
{
    return join({{at.p1, at.p2, at.p3, at.p4}, conditionList(conditions), le16(actionOffset)});
}

Bytes idleCall(const Conditions& conditions, uint16_t actionOffset)
{
    return join({{opIdleCall}, conditionList(conditions), le16(actionOffset)});
}

Bytes idleIf(const Conditions& conditions, const Bytes& body)
{
    return block(join({{opIdleIf}, conditionList(conditions)}), body);
}

Bytes idleBadCommand()
{
    return {opIdleBad};
}

Bytes said(uint8_t firstWord, uint8_t secondWord, const Conditions& conditions,
           uint16_t actionOffset)
{
    return join({{firstWord, secondWord}, conditionList(conditions), le16(actionOffset)});
}

Bytes inputIf(const Conditions& conditions, const Bytes& body, bool useOpcode252)
{
    uint8_t opcode = useOpcode252 ? opInputIfToo : opInputIf;
    return block(join({{opcode}, conditionList(conditions)}), body);
}

Bytes inputPosn(Position at, const Conditions& conditions, const Bytes& body)
{
    return block(join({{opInputPosn, at.p1, at.p2, at.p3, at.p4}, conditionList(conditions)}), body);
}

Bytes ignore(const Bytes& body)
{
    return block({opIgnore}, body);
}

Bytes scriptReturn()
{
    return {opReturn};
}

// These are the same bytes as the action call followed by ignore(branch); only the position right
// after an action call makes 254 an else.
Bytes orElse(const Bytes& actionCall, const Bytes& branch)
{
    return join({actionCall, block({elseMarker}, branch)});
}

namespace {

Bytes ifElse(uint8_t opcode, const Conditions& conditions, const Bytes& thenBody,
             const Bytes& elseBody)
{
    // The marker is counted in the condition block's length but the else body is not. With 4-byte
    // bodies the block length is 4 + 3 = 7, and the marker's own length is 4.
    Bytes marker = join({{elseMarker}, le16(elseBody.size())});
    return join({block(join({{opcode}, conditionList(conditions)}), join({thenBody, marker})), elseBody});
}

}  // namespace

Bytes idleIfElse(const Conditions& conditions, const Bytes& thenBody, const Bytes& elseBody)
{
    return ifElse(opIdleIf, conditions, thenBody, elseBody);
}

Bytes inputIfElse(const Conditions& conditions, const Bytes& thenBody, const Bytes& elseBody)
{
    return ifElse(opInputIf, conditions, thenBody, elseBody);
}

// The offset is taken before appending, so it names the sequence's first byte. After a first
// sequence 0A 05 FF, the next one gets offset 3.
uint16_t ActionArea::add(const std::vector<Bytes>& actions)
{
    auto offset = static_cast<uint16_t>(bytes.size());
    for (const Bytes& record : actions) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    bytes.push_back(actionEnd);
    return offset;
}

Bytes action(uint8_t code, const Bytes& args)
{
    // Braces make a vector holding the one byte `code`; parentheses would make `code` zero bytes.
    // No argument count is stored, so a reader must know it from the code.
    Bytes out{code};
    out.insert(out.end(), args.begin(), args.end());
    return out;
}

Bytes messageArg(uint16_t offset)
{
    return le16(offset);
}

// Each call appends, even for a repeated text, and an empty text still takes one byte and gets an
// offset of its own.
uint16_t MessageArea::add(const std::string& text)
{
    auto offset = static_cast<uint16_t>(bytes.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return offset;
}

RoomParts roomParts(const ActionArea& actions, const Bytes& idle, const Bytes& input,
                    const MessageArea& messages)
{
    return {actions.bytes, idle, input, messages.bytes};
}
