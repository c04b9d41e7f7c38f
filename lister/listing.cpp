#include "lister/listing_out.h"
#include "lister/scripts.h"

void listRoom(const RoomAreas& room, const WordTable& words, const NameTables& names, ListingOut& out)
{
    ScriptListing listing{room, words, names, startWriting(out), {}};
    appendText(listing.out, "; ----- Idle script\n");
    listIdleScript(listing);
    appendText(listing.out, "\n; ----- Input script\n");
    listInputScript(listing);
    stopWriting(listing.out);
}
