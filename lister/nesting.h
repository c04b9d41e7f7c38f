#pragma once
// What the Idle and Input listings share: condition lists, and the opening
// and closing of blocks.
//
// The bytecode has no closing opcodes. A block's extent is a 16-bit length
// after its header, and a block closes when the reading position lands
// exactly on its end. An action call may be followed by an else marker (254
// and a 16-bit length); the branch it announces is taken by the first block
// that closes while the position lies before the branch's end, and that
// block's closing line becomes "} else {".

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/byte_reader.h"
#include "lister/listing_state.h"

// Ends a condition list; a condition is a variable number and a byte whose
// bit 7 chooses "!=" over "==" and whose low seven bits are the value.
constexpr uint8_t conditionListEnd = 254;
constexpr uint8_t notEqualBit = 0x80;
constexpr uint8_t conditionValueMask = 0x7f;
// Announces an else branch right after an action call's offset.
constexpr uint8_t elseMarker = 254;

// Empties both stacks, as each listing does when it starts.
void resetNesting(ListingState& state);

// Reads a condition list and its closing 254 at `cursor` and returns the
// condition bytes in pairs. When the data ends first, `cursor.ranOut` is set.
std::span<const uint8_t> readConditionList(ByteReader& cursor);

// Prints conditions as "v5!=5 && v12==3", with variable names where defined;
// each variable is a named piece of use Condition.
void printConditions(ScriptListing& listing, std::span<const uint8_t> conditions);

// After a test's leading part (a posn or said test): " && " and the
// conditions, or nothing for an empty list.
void printConditionsAfterTest(ScriptListing& listing, std::span<const uint8_t> conditions);

// Prints "posn(%03d,%03d,%03d,%03d)".
void printPosition(ScriptListing& listing, std::span<const uint8_t, 4> position);

void openBlock(ListingState& state, size_t end);

// Closes every block that ends at `cursor`, innermost first, with "}" or,
// when an else branch is pending beyond the cursor, with "} else {" and a
// block for the branch.
void closeBlocks(ScriptListing& listing, size_t cursor);

// Ends a nested block's header line with "{", opens the block that runs
// `length` bytes from `cursor`, and closes what ends here (a block of
// length 0 closes at once).
void printNestedBlock(ScriptListing& listing, size_t cursor, uint16_t length);

// The tail of every action-call opcode, once its offset has been read:
// "{", the action sequence one level deeper, "}", an optional else marker,
// and the closing of blocks. False, with the error line printed, when
// something runs past the end of the data.
bool printActionBlock(ScriptListing& listing, ByteReader& cursor, uint16_t offset,
                      const char* scriptName);

