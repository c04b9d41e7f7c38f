#pragma once
// The room's bytes, laid out one way for every listing:
// - the header's four lengths, exact;
// - the action area: each distinct action sequence once, in the order the
//   listing first prints it; the message area likewise, each message ended
//   by its zero byte;
// - each script's elements in the order of its lines: a test's opcode, its
//   operands, its conditions and their 254, then its action offset or its
//   block's length. A block ends where its closing line stands. The else
//   marker (254 and the branch's length) follows the action call that
//   announces the branch, and the branch's bytes follow the block that
//   "} else {" closed. An action call followed by an ignore block gets a
//   marker of length 0, which announces nothing, so that the ignore
//   block's 254 is not read as its marker.
// - Blocks still open at the script's return, and an else branch opened
//   right after it, end one byte past the return: one byte 255 follows it,
//   which nothing reads, so that they do not close there.

#include <cstdint>
#include <vector>

#include "assembler/parsed_listing.h"

// The room file, or nothing, with the errors added to `listing`, when a
// script is larger than a 16-bit length can count.
std::vector<uint8_t> layOutRoom(ParsedListing& listing);
