#pragma once
// A small assembler for room resources: the bytecode of the Idle and Input
// scripts, the action area and the message area, with every block length
// and offset worked out from the pieces, so that a room's source reads like
// the script it holds.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "sample/image_builder.h"

using Bytes = std::vector<uint8_t>;

Bytes join(std::initializer_list<Bytes> pieces);

// One condition of a condition list: variable == value or variable != value.
struct Condition {
    uint8_t variable;
    uint8_t value;  // 0 to 127
    bool notEqual = false;
};
using Conditions = std::vector<Condition>;

struct Position {
    uint8_t p1, p2, p3, p4;
};

// Idle script elements.
Bytes idlePosn(Position at, const Conditions& conditions, uint16_t actionOffset);
Bytes idleCall(const Conditions& conditions, uint16_t actionOffset);
Bytes idleIf(const Conditions& conditions, const Bytes& body);
Bytes idleBadCommand();

// Input script elements.
Bytes said(uint8_t firstWord, uint8_t secondWord, const Conditions& conditions,
           uint16_t actionOffset);
// Opcode 251; 252 reads the same in the Input script.
Bytes inputIf(const Conditions& conditions, const Bytes& body, bool useOpcode252 = false);
Bytes inputPosn(Position at, const Conditions& conditions, const Bytes& body);

// Elements of both scripts.
Bytes ignore(const Bytes& body);
Bytes scriptReturn();
// An action call (idlePosn, idleCall or said) followed by an else marker and
// its branch, all in the block that holds them.
Bytes orElse(const Bytes& actionCall, const Bytes& branch);
// if (conditions) { thenBody } else { elseBody }, as the game writes it: the
// condition block ends right after the else marker that follows thenBody's
// last action call, and the else branch follows the block.
Bytes idleIfElse(const Conditions& conditions, const Bytes& thenBody, const Bytes& elseBody);
Bytes inputIfElse(const Conditions& conditions, const Bytes& thenBody, const Bytes& elseBody);

// The action area: action sequences, each ended by 255, found by offset.
struct ActionArea {
    Bytes bytes;
    // Appends a sequence of action records and its end byte; returns its offset.
    uint16_t add(const std::vector<Bytes>& actions);
};

// One action record: the code, then its argument bytes.
Bytes action(uint8_t code, const Bytes& args = {});
Bytes messageArg(uint16_t offset);

// The message area: zero-terminated texts, a carriage return for a line break.
struct MessageArea {
    Bytes bytes;
    uint16_t add(const std::string& text);
};

// The four areas of a room resource.
RoomParts roomParts(const ActionArea& actions, const Bytes& idle, const Bytes& input,
                    const MessageArea& messages);
