#pragma once
// The room's two bytecode scripts, read one element at a time. Each element
// starts with an opcode byte; 16-bit numbers are little-endian; a condition
// list ends with 254; an action offset counts from the start of the action
// area; a block length counts the bytes after the length field.
//
//   opcode   Idle script                     Input script
//   0..250   posn test, the opcode being P1: said test, the opcode being W1:
//            P2 P3 P4, conditions, action    W2, conditions, action offset,
//            offset, optional else marker    optional else marker
//   251      conditions, action offset,      condition block: conditions,
//            optional else marker            block length
//   252      condition block: conditions,    the same as 251
//            block length
//   253      refused with an error line      posn block: P1..P4, conditions,
//                                            block length
//   254      ignore block: block length      the same
//   255      return                          the same
//
// The Idle script is read while the position has not passed the Input
// script start (its first byte is still read as an Idle opcode); the Input
// script while the position lies before the message area. Elements follow
// each other: blocks only nest the listing, never the reading.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "common/byte_reader.h"
#include "lister/room.h"

// Opcodes 0 to 250 are the tests with an action call.
constexpr uint8_t opConditionCall = 251;    // Idle; a condition block in Input
constexpr uint8_t opConditionBlock = 252;
constexpr uint8_t opPositionBlock = 253;    // Input; refused in Idle
constexpr uint8_t opIgnoreBlock = 254;
constexpr uint8_t opReturn = 255;

// Ends a condition list; a condition is a variable number and a byte whose
// bit 7 chooses "!=" over "==" and whose low seven bits are the value.
constexpr uint8_t conditionListEnd = 254;
constexpr uint8_t notEqualBit = 0x80;
constexpr uint8_t conditionValueMask = 0x7f;
// Announces an else branch right after an action call's offset: the marker,
// then the branch's 16-bit length.
constexpr uint8_t elseMarker = 254;

enum class Script { Idle, Input };

enum class ElementKind : uint8_t {
    PositionCall,    // Idle 0..250: posn test, then an action sequence
    ConditionCall,   // Idle 251: conditions, then an action sequence
    SaidCall,        // Input 0..250: said test, then an action sequence
    ConditionBlock,  // Idle 252, Input 251 and 252
    PositionBlock,   // Input 253
    IgnoreBlock,     // 254
    Refused,         // Idle 253
    Return,          // 255
    CutOff,          // the data ends before the element's last operand
};

struct ScriptElement {
    ElementKind kind = ElementKind::CutOff;
    std::optional<uint8_t> opcode;        // none when the data ended before it
    std::array<uint8_t, 4> position{};    // PositionCall (P1 is the opcode), PositionBlock
    std::array<uint8_t, 2> words{};       // SaidCall: W1 (the opcode), W2
    std::span<const uint8_t> conditions;  // the condition bytes, in pairs
    uint16_t actionOffset = 0;            // the calls
    uint16_t blockLength = 0;             // the blocks
    std::optional<size_t> elseEnd;        // a call's else branch: the position just past it
    bool elseCutOff = false;              // a call whose else marker's length is cut off
};

// Whether the element calls an action sequence (and may have an else marker).
bool callsAction(ElementKind kind);

// Where the script starts in the room, and whether a position is still
// inside it.
size_t scriptStart(Script script, const RoomAreas& room);
bool insideScript(Script script, const RoomAreas& room, size_t pos);

// Reads a condition list and its closing 254 at `cursor` and returns the
// condition bytes in pairs. When the data ends first, `cursor.ranOut` is set.
std::span<const uint8_t> readConditionList(ByteReader& cursor);

// Reads the element at `cursor` and moves past it, else marker included.
// An element whose operands run past the data is CutOff; a call whose else
// marker is cut off keeps its kind, with `elseCutOff` set.
ScriptElement readScriptElement(Script script, ByteReader& cursor);
