#pragma once
// What a script listing reads and writes, and the two kinds of line every
// part of it prints: the indentation that starts a line, and the line that
// ends a listing at an element cut off by the end of the data.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "lister/listing_writer.h"
#include "lister/names.h"
#include "lister/printed_names.h"
#include "lister/room.h"

// Nesting of the script being listed. Each listing starts with both stacks
// empty; the last opcode read carries over from the Idle listing into the
// Input listing.
struct ListingState {
    std::vector<size_t> blockEnds;  // per open block: the position just past it
    std::vector<size_t> elseEnds;   // per pending else branch: the position just past it
    std::optional<uint8_t> lastOpcode;

    size_t indentDepth() const { return blockEnds.size(); }
};

// Everything a listing reads, and where its text goes. Positions are
// offsets into the room file.
struct ScriptListing {
    const RoomAreas& room;
    const NameTables& names;  // the action signatures
    const PrintedNames& printed;
    ListingWriter out;
    ListingState state;
};

// One tab for each open block.
inline void printIndent(ScriptListing& listing)
{
    appendTabs(listing.out, listing.state.indentDepth());
}

// The line that ends a listing whose next element is cut off by the end of
// the data, e.g. "Error: Idle script ran past the end of the room data!".
void printRanPastEnd(ScriptListing& listing, const char* what);
