#pragma once
// Reading a whole listing: the Idle banner and script, then the Input
// banner and script, as scriptlist prints them.

#include <cstdint>
#include <span>

#include "assembler/listing_names.h"
#include "assembler/parsed_listing.h"
#include "lister/names.h"

// Reads `text` with the names and signatures the room is listed with.
// Everything wrong is in the result's errors, up to maxErrors.
ParsedListing readListing(std::span<const uint8_t> text, const ListingNames& names, const NameTables& tables);
