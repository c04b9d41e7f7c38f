#pragma once
// The lister's core: a loaded room, the vocabulary and the name tables in,
// the listing text out.

#include <string>

#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

// Appends the banner "; ----- Idle script", the Idle listing, an empty line,
// the banner "; ----- Input script" and the Input listing to `out`. Faults
// in the room data become lines of the listing; nothing here fails.
void listRoom(const RoomAreas& room, const WordTable& words, const NameTables& names,
              std::string& out);
