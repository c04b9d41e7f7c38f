#pragma once
// Names as the listing prints them: a variable, object or action by the
// name the definitions gave it or by its numbered fallback ("v12", "o5",
// "undefinedop7"), a word by its first vocabulary entry or by the fallback
// "(unknown 2 0ah)". Each is appended straight into the listing, from the
// stored name or formatted in place, and recorded as a named piece.

#include <cstdint>

#include "lister/listing_writer.h"
#include "lister/names.h"
#include "lister/words.h"

// A variable in a condition (use Condition) or passed to `action` (use
// Argument).
void printVariable(ListingWriter& out, const NameTables& names, uint8_t number, NameUse use,
                   uint8_t action = 0);
// An object passed to `action`.
void printObject(ListingWriter& out, const NameTables& names, uint8_t number, uint8_t action);
// The action's name, without the "(" that follows it.
void printActionName(ListingWriter& out, const NameTables& names, uint8_t code);

// Places of a said test's words, printed in the fallback.
constexpr int firstWordPlace = 2;
constexpr int secondWordPlace = 3;

// The word of a said test; `place` is firstWordPlace or secondWordPlace.
void printWord(ListingWriter& out, const WordTable& words, int place, uint8_t code);
