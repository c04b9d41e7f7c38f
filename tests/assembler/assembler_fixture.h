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
// With the room the listing was made from at hand.
AssembledRoom assembleOver(std::string_view listing, const RoomTables& tables, const Bytes& previousRoom);

// Area `index` of a room: 0 the action area, 1 the Idle script, 2 the
// Input script, 3 the message area.
constexpr size_t actionArea = 0;
constexpr size_t idleArea = 1;
constexpr size_t inputArea = 2;
constexpr size_t messageArea = 3;
Bytes areaBytes(const Bytes& room, size_t index);

// Whether a listing holds a line that scriptlist prints for damaged bytes.
bool describesDamage(std::string_view listing);

// The errors of an assembly as "LINE:COLUMN: message" lines.
std::string errorLines(const AssembledRoom& assembled);
// Its warnings likewise.
std::string warningLines(const AssembledRoom& assembled);
