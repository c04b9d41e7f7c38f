#pragma once
// scriptasm's core: a listing, in the form scriptlist prints, back into the
// room resource it lists. The listing is read with the names and the word
// list the room is listed with; the room is laid out one canonical way
// (room_layout.h), then listed by the lister itself and held against the
// listing, so that a room is only ever given back when it lists as written.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/listing_names.h"
#include "assembler/parsed_listing.h"

struct AssembledRoom {
    std::vector<uint8_t> room;  // the room file; empty when there are errors
    std::vector<AssemblyError> errors;
    bool tooManyErrors = false;  // reading stopped after maxErrors errors
    std::vector<AssemblyError> warnings;  // the room is written all the same
};

// Assembles `listing`, read with `tables` (listingTables of the names and
// words scriptlist would list the room with). `previousRoom`, the room the
// listing was made from when it is at hand, is what the copies of a shared
// action sequence are held against (shared_copies.h).
AssembledRoom assembleListing(std::span<const uint8_t> listing, const ListingTables& tables,
                              std::span<const uint8_t> previousRoom = {});

// The errors as a compiler prints them, one a line:
// "listingName:LINE:COLUMN: what is wrong".
std::string errorReport(std::string_view listingName, const AssembledRoom& assembled);

// The warnings likewise: "listingName:LINE:COLUMN: warning: what is likely
// not meant".
std::string warningReport(std::string_view listingName, const AssembledRoom& assembled);
