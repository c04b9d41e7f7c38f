/*
 * Moves listing text to its destination and keeps a failed write in `failed`, so finishListing can
 * report it at the end.
 */
#include "lister/listing_out.h"

void handOn(ListingOut& out, std::string_view text)
{
    if (!out.failed && !text.empty() && !out.flush(text)) {
        out.failed = true;
    }
    out.flushedBytes += text.size();
}

bool finishListing(ListingOut& out)
{
    if (out.flush) {
        handOn(out, out.text);
        out.text.clear();
    }
    return !out.failed;
}
