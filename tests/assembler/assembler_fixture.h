#pragma once
// Listing rooms and assembling listings in memory, with the tables a room
// is listed with, for the assembler's tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assemble.h"
#include "lister/names.h"
#include "lister/words.h"

using Bytes = std::vector<uint8_t>;

// The names, signatures and vocabulary a room is listed and assembled with.
struct RoomTables {
    NameTables names;
    WordTable words;
};

// The sample game's GAMEDEFS (with actions.def) and vocabulary.
RoomTables sampleTables();

// No GAMEDEFS: every action without arguments, every name numbered.
RoomTables tablesWithoutDefinitions(const RoomTables& tables);

std::string listing(const Bytes& room, const RoomTables& tables);
AssembledRoom assemble(std::string_view listing, const RoomTables& tables);
AssembledRoom assemble(std::string_view listing, const ListingTables& tables);

// Whether a listing holds a line that scriptlist prints for damaged bytes.
bool describesDamage(std::string_view listing);

// The errors of an assembly as "LINE:COLUMN: message" lines.
std::string errorLines(const AssembledRoom& assembled);
