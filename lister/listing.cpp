/*
 * Runs both scripts through one ScriptListing, Idle first, because the Input listing picks up its
 * state.
 */
#include "lister/listing_out.h"
#include "lister/scripts.h"

void listRoom(const RoomAreas& room, const WordTable& words, const NameTables& names,
              ListingOut& out)
{
    const PrintedNames printed = printedNames(names, words);
    ScriptListing listing{room, names, printed, startWriting(out), {}};
    appendText(listing.out, "; ----- Idle script\n");
    listIdleScript(listing);
    appendText(listing.out, "\n; ----- Input script\n");
    listInputScript(listing);
    // finishListing hands on the whole of out.text, so the unused room must be cut off first.
    stopWriting(listing.out);
}
