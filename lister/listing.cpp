#include "lister/listing.h"

#include "lister/nesting.h"
#include "lister/scripts.h"

void listRoom(const RoomAreas& room, const WordTable& words, const NameTables& names,
              std::string& out)
{
    ScriptListing listing{room, words, names, out, {}};
    out += "; ----- Idle script\n";
    listIdleScript(listing);
    out += "\n; ----- Input script\n";
    listInputScript(listing);
}
