#pragma once
// The assembler checks every room it makes: the lister's own listRoom
// lists it, and the listing must be the text the room was made from. When
// the text differs (other spellings, other blanks, CR LF line ends), the
// listing is read back, and each statement must have the same structure
// and values as the one the user wrote. A difference is an error of the
// assembler, reported at the first line that differs, and no room is
// written.

#include <cstdint>
#include <span>
#include <vector>

#include "assembler/listing_names.h"
#include "assembler/parsed_listing.h"
#include "lister/names.h"
#include "lister/words.h"

// Adds an error to `written`'s errors when `room` does not list as `text`
// (read as `written`) says.
void checkRoom(std::span<const uint8_t> room, std::span<const uint8_t> text, ParsedListing& written,
               const ListingTables& tables);
