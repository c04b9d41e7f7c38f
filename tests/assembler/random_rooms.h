#pragma once
// Rooms nobody wrote by hand, for the round trip listing -> scriptasm ->
// listing: rooms laid out the way a game writes them, reaching every
// opcode, nested else branches and chains of them, action sequences that
// several tests call, every argument type, messages with quotes, commas
// and line breaks, and words with synonyms; and rooms of random bytes,
// whose listings take every odd shape the lister can print.

#include <random>

#include "tests/assembler/assembler_fixture.h"

// Names, signatures and words that random rooms are listed with: every
// argument type (a message twice in one signature, a gap before one), names
// that hold the listing's own punctuation, a name that is another
// number's numbered form, and words with synonyms and without entries.
RoomTables awkwardTables();

Bytes structuredRoom(std::mt19937& random);
Bytes noisyRoom(std::mt19937& random);
