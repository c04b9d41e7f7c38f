#include "assembler/assemble.h"

#include "assembler/read_listing.h"
#include "assembler/room_layout.h"
#include "assembler/self_check.h"

AssembledRoom assembleListing(std::span<const uint8_t> listing, const ListingTables& tables)
{
    ParsedListing parsed = readListing(listing, tables.spellings, tables.names);
    std::vector<uint8_t> room;
    if (parsed.errors.empty()) {
        room = layOutRoom(parsed);
    }
    if (parsed.errors.empty()) {
        checkRoom(room, listing, parsed, tables);
    }
    if (!parsed.errors.empty()) {
        room.clear();
    }
    return {std::move(room), std::move(parsed.errors), parsed.tooManyErrors};
}

std::string errorReport(std::string_view listingName, const AssembledRoom& assembled)
{
    std::string report;
    for (const AssemblyError& error : assembled.errors) {
        report += std::string(listingName) + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
                  ": " + error.message + "\n";
    }
    if (assembled.tooManyErrors) {
        report += std::string(listingName) + ": stopped after " + std::to_string(maxErrors) + " errors\n";
    }
    return report;
}
