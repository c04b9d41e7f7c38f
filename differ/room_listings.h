#pragma once
// Rooms listed as scriptlist lists them, with the same names on both
// sides: those GAMEDEFS gives, or, without one, the signatures guessdefs
// reads from the rooms of both images together.

#include <span>
#include <string>

#include "extractor/disk_files.h"
#include "lister/names.h"
#include "lister/words.h"

struct RoomListing {
    std::string text;    // what scriptlist prints
    std::string damage;  // what it says of a room cut short, or nothing
};

RoomListing roomListing(std::span<const uint8_t> room, const WordTable& words, const NameTables& names);

// The names `given` gives and the signatures guessed from the rooms of
// both disks: every room of the old one, and each room of the new one
// that is not the same as the old one's of its number.
NameTables namesGuessedFromBoth(const DiskContents& oldDisk, const DiskContents& newDisk, const NameTables& given);
