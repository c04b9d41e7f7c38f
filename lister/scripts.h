#pragma once
// The listings of the room's two scripts, element by element as
// lister/script_elements.h reads them, nested by lister/nesting.h.

#include "lister/listing_state.h"

// Each listing resets the nesting when it starts and ends at its 255,
// whatever the depth, at the end of its script, or at an element cut off
// by the end of the data. The last opcode read carries over from the Idle
// listing into the Input listing.
void listIdleScript(ScriptListing& listing);
void listInputScript(ScriptListing& listing);
