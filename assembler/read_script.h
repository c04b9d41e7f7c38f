#pragma once
// Reading the statements of one script and its nesting.
//
// The bytes have no closing opcodes: a block ends where its length says,
// and the lister closes it when its reading position lands exactly there.
// So the braces of a listing say where each block's bytes end, and only
// what the lister can print reads back:
// - The closings printed at one place are one or more "}" lines or a
//   single "} else {" (which closes the innermost block and opens its else
//   branch), never both; an else branch holds at least one byte, so
//   "} else {" is never followed directly by "}" or "} else {".
// - An else branch is announced by a marker right after an action call's
//   offset: each "} else {" takes the nearest action call before it that
//   carries no marker yet, and a "}" between them would close the block
//   with the marker pending. So after a "}" no earlier call carries one.
// - A script ends at its return(); what follows it can only be the
//   closings printed there. Blocks left open then stay open.
// - In the Idle script, "if (conditions) {" is a test that calls the
//   action lines inside it (opcode 251), or, when script lines or
//   "} else {" follow it, a condition block (252); "{" alone is an action
//   call without conditions, "if () {" a condition block without them. In
//   the Input script every "if (conditions) {" is a condition block,
//   stored as opcode 251 (252 reads the same).

#include "assembler/reading.h"

// Reads statements up to the next banner or the end of the listing.
void readScript(ListingReader& reader, ScriptKind script);
