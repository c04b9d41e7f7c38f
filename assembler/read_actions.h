#pragma once
// Action lines: "name(arguments);", each argument as the action's
// signature in the definitions says: a number, a variable, an object, or a
// message in double quotes. Each line becomes an action record at the end
// of reader.sequence.
//
// A message holds every byte between its quotes as it stands, line feeds
// and double quotes too, except that "\n" is a line break (byte 13) and a
// carriage return before a line feed belongs to the line end. It ends at
// the first double quote after which the rest of the line reads as the
// remaining arguments and ");", so show(1,2,"A sign reads "KEEP OUT".");
// holds one message. A zero byte would end it early, so none may stand in
// one.

#include "assembler/reading.h"

// Reads the action line at the position (after its indentation) and the
// end of its line. False, with an error added and the rest of the line
// passed, when it does not read.
bool readActionLine(ListingReader& reader);

// Takes the lines from the position on that are action lines read before,
// with the same text, as long as they come (empty lines between them
// too): their records are appended, their lines added to the listing's
// action lines, and the reader stops at the first other line. Only lines
// that read whole, without error, are remembered.
void recallActionLines(ListingReader& reader);

// Whether the line at the position is "return();" read as an action: an
// action without arguments is printed as that where GAMEDEFS names it return.
bool returnIsAction(const ListingReader& reader);
