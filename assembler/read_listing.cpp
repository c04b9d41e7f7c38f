/*
 * Reads a listing in one forward pass over a single reader, whose position and error list carry
 * over from the Idle banner and script to the Input ones, and returns whatever was gathered,
 * errors included.
 */
#include "assembler/read_listing.h"

#include <string>

#include "assembler/line_forms.h"
#include "assembler/read_script.h"
#include "assembler/reading.h"

namespace {

// Passes the banner when it is the next line; reports it missing when not.
void readBanner(ListingReader& reader, LineForm banner, std::string_view text)
{
    skipToStatement(reader.text);
    if (lineForm(reader.text) == banner) {
        skipLine(reader.text);
        return;
    }
    // The position stays put, so a script whose banner is missing is still read from its first
    // statement.
    addError(reader, placeOf(reader.text), "expected the banner " + quoted(text) + "; found " + foundAt(reader.text));
}

}  // namespace

ParsedListing readListing(std::span<const uint8_t> text, const ListingNames& names, const NameTables& tables)
{
    ParsedListing listing;
    ListingReader reader{ListingText{ByteReader{text}}, names, tables, listing, {}, {}, {}, {}, {}, {}};
    readBanner(reader, LineForm::IdleBanner, idleBanner);
    readScript(reader, ScriptKind::Idle);
    // Once reading has stopped, the position need not be at the Input banner, and looking for it
    // could add a misleading error.
    if (!stillReading(reader)) {
        return listing;
    }
    readBanner(reader, LineForm::InputBanner, inputBanner);
    readScript(reader, ScriptKind::Input);
    if (stillReading(reader) && lineForm(reader.text) != LineForm::End) {
        addError(reader, placeOf(reader.text), "a listing holds each banner once; found a second " +
                                                   foundAt(reader.text));
    }
    return listing;
}
