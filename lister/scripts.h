#pragma once
// The room's two bytecode scripts. Each element starts with an opcode byte;
// 16-bit numbers are little-endian; a condition list ends with 254; an
// action offset counts from the start of the action area; a block length
// counts the bytes after the length field.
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
// script while the position lies before the message area.

#include <cstdint>

#include "lister/nesting.h"

// Opcodes 0 to 250 are the tests with an action call.
constexpr uint8_t opConditionCall = 251;    // Idle; a condition block in Input
constexpr uint8_t opConditionBlock = 252;
constexpr uint8_t opPositionBlock = 253;    // Input; refused in Idle
constexpr uint8_t opIgnoreBlock = 254;
constexpr uint8_t opReturn = 255;

// What an element leaves for the listing to do next.
enum class Step { Next, End };

// Elements that read and print the same in both scripts. `scriptName` names
// the script in the error line of an element cut off by the end of the data.
Step listConditionBlock(ScriptListing& listing, ByteReader& cursor, const char* scriptName);
Step listIgnoreBlock(ScriptListing& listing, ByteReader& cursor, const char* scriptName);
Step listReturn(ScriptListing& listing, ByteReader& cursor);
// The tail of a test that calls an action sequence (printActionBlock).
Step listActionBlock(ScriptListing& listing, ByteReader& cursor, uint16_t offset,
                     const char* scriptName);
Step endRanPastData(ScriptListing& listing, const char* scriptName);

// Each listing resets the nesting when it starts and ends at its 255,
// whatever the depth, at the end of its script, or at an element cut off
// by the end of the data.
void listIdleScript(ScriptListing& listing);
void listInputScript(ScriptListing& listing);
