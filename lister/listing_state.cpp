/*
 * Builds the line for a cut-off element, recording its position before any text moves it.
 */
#include "lister/listing_state.h"

void printRanPastEnd(ScriptListing& listing, const char* what)
{
    recordFaultLine(listing.out);
    appendText(listing.out, "Error: ");
    appendText(listing.out, what);
    appendText(listing.out, " ran past the end of the room data!\n");
}
