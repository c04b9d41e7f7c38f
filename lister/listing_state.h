#pragma once
// What a script listing reads and writes, and the two kinds of line every
// part of it prints: the indentation that starts a line, and the line that
// ends a listing at an element cut off by the end of the data.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lister/listing_writer.h"
#include "lister/names.h"
#include "lister/printed_names.h"
#include "lister/room.h"

// The action sequences listed so far, each as its lines without their
// indentation. A listing prints a sequence whole at every call of it, so
// most sequences come back again and again: a sequence listed whole and
// without a fault is decoded once and copied after that, line by line at
// the depth of each call.
struct ListedSequences {
    struct Line {
        uint32_t start = 0;   // in `text`
        uint32_t length = 0;  // its line feed included
    };
    struct Sequence {
        bool reusable = false;  // listed whole, with no fault line: its lines may be copied
        uint32_t firstLine = 0;
        uint32_t lineCount = 0;
    };
    std::unordered_map<size_t, Sequence> byStart;  // by the sequence's position in the room file
    std::string text;
    std::vector<Line> lines;
};

// Nesting of the script being listed. Each listing starts with both stacks
// empty; the last opcode read carries over from the Idle listing into the
// Input listing, and so do the sequences listed.
struct ListingState {
    std::vector<size_t> blockEnds;  // per open block: the position just past it
    std::vector<size_t> elseEnds;   // per pending else branch: the position just past it
    std::optional<uint8_t> lastOpcode;
    ListedSequences sequences;
    // When set, where each indented line starts, as a position in the
    // listing: the lines of a sequence listed by itself (a message may
    // hold a raw line feed, so the text alone does not tell them).
    std::vector<size_t>* lineStarts = nullptr;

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
    if (listing.state.lineStarts != nullptr) {
        listing.state.lineStarts->push_back(listingPosition(listing.out));
    }
    appendTabs(listing.out, listing.state.indentDepth());
}

// The line that ends a listing whose next element is cut off by the end of
// the data, e.g. "Error: Idle script ran past the end of the room data!".
void printRanPastEnd(ScriptListing& listing, const char* what);
