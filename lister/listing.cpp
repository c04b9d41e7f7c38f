#include "lister/listing_out.h"
#include "lister/scripts.h"

void listRoom(const RoomAreas& room, const WordTable& words, const NameTables& names, ListingOut& out)
{
    if (out.flush) {
        out.text.reserve(out.bufferSize);
    }
    ScriptListing listing{room, words, names, out, {}};
    appendText(out, "; ----- Idle script\n");
    listIdleScript(listing);
    appendText(out, "\n; ----- Input script\n");
    listInputScript(listing);
}
