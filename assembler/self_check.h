#pragma once
// The assembler checks every room it makes: the lister's own listRoom
// lists it, and the listing must be the text the room was made from. When
// the text differs (other spellings, other blanks, CR LF line ends), the
// listing is read back, and each statement must have the same structure
// and values as the one the user wrote. A difference is an error of the
// assembler, reported at the first line that differs, and no room is
// written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assembler/listing_names.h"
#include "assembler/parsed_listing.h"
#include "lister/names.h"
#include "lister/words.h"

// Adds an error to `written`'s errors when `room` does not list as `text`
// (read as `written`) says.
// The first action of two calls that differs in its code, its arguments or
// the text of its messages; nothing when all are the same.
std::optional<size_t> firstDifferentAction(const ParsedListing& a, const Statement& callA, const ParsedListing& b,
                                           const Statement& callB, const NameTables& names);

// The listing of `room` as scriptlist prints it, or nothing when it is
// `text` byte for byte.
std::optional<std::string> listingUnlike(std::span<const uint8_t> room, std::span<const uint8_t> text,
                                         const ListingTables& tables);

void checkRoom(std::span<const uint8_t> room, std::span<const uint8_t> text, ParsedListing& written,
               const ListingTables& tables);
