/*
 * Runs the stages of one assembly in order and turns the problems they collect into report text.
 * The stages share one ParsedListing, and its error list is tested again before each later stage,
 * so the first stage to fail stops the rest.
 */
#include "assembler/assemble.h"

#include "assembler/read_listing.h"
#include "assembler/room_layout.h"
#include "assembler/self_check.h"
#include "assembler/shared_copies.h"

AssembledRoom assembleListing(std::span<const uint8_t> listing, const ListingTables& tables,
                              std::span<const uint8_t> previousRoom)
{
    ParsedListing parsed = readListing(listing, tables.spellings, tables.names);
    std::vector<uint8_t> room;
    if (parsed.errors.empty()) {
        room = layOutRoom(parsed);
    }
    // Tested afresh instead of nested above, so a room whose layout recorded an error is not
    // checked.
    if (parsed.errors.empty()) {
        checkRoom(room, listing, parsed, tables);
    }
    // Any error empties the room, even one already laid out. The copies are compared only for a
    // listing without errors and a previous room that isn't empty.
    if (!parsed.errors.empty()) {
        room.clear();
    } else if (!previousRoom.empty()) {
        warnOfPartlyChangedCopies(parsed, listing, previousRoom, tables);
    }
    return {std::move(room), std::move(parsed.errors), parsed.tooManyErrors, std::move(parsed.warnings)};
}

namespace {

std::string placed(std::string_view listingName, const AssemblyError& error, std::string_view kind)
{
    return std::string(listingName) + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " +
           std::string(kind) + error.message + "\n";
}

}  // namespace

std::string warningReport(std::string_view listingName, const AssembledRoom& assembled)
{
    std::string report;
    for (const AssemblyError& warning : assembled.warnings) {
        report += placed(listingName, warning, "warning: ");
    }
    return report;
}

std::string errorReport(std::string_view listingName, const AssembledRoom& assembled)
{
    std::string report;
    for (const AssemblyError& error : assembled.errors) {
        report += placed(listingName, error, "");
    }
    // This note belongs to no single place, so it carries no line or column.
    if (assembled.tooManyErrors) {
        report += std::string(listingName) + ": stopped after " + std::to_string(maxErrors) + " errors\n";
    }
    return report;
}
