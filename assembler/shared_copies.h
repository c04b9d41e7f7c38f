#pragma once
// A listing prints a shared action sequence whole at every call of it, so
// a user who edits one copy changes that call alone, and the room then
// holds both texts. Held against the room the listing was made from, the
// copies of one old sequence that changed in some calls only are warned of.

#include <cstdint>
#include <span>

#include "assembler/listing_names.h"
#include "assembler/parsed_listing.h"

// Adds to `written`'s warnings, for each sequence that `previousRoom` calls
// from several places and that `written` changes at some of them only:
// "lines 12, 40 and 77 print the same sequence; only line 12 changes: the
// others keep the old text". Nothing when the calls of the two do not
// match one for one. `text` is the listing `written` was read from: when
// the previous room lists as it byte for byte, no copy changed.
void warnOfPartlyChangedCopies(ParsedListing& written, std::span<const uint8_t> text,
                               std::span<const uint8_t> previousRoom, const ListingTables& tables);
