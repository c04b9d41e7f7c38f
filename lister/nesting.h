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

#include "lister/listing_state.h"
#include "lister/script_elements.h"

// Empties both stacks, as each listing does when it starts.
void resetNesting(ListingState& state);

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

// The tail of every action call, once its header is printed: "{", the
// action sequence one level deeper, "}", the call's else branch, and the
// closing of blocks at `cursor`, the position past the element. False,
// with the error line printed, when something runs past the end of the
// data.
bool printActionBlock(ScriptListing& listing, const ScriptElement& call, size_t cursor,
                      const char* scriptName);

