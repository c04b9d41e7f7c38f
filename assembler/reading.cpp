/*
 * Gathers errors and warnings in the listing being built, words what messages quote, and stores
 * messages and action sequences in their areas. A parsing routine notes its reason in a Failure,
 * which costs nothing if another reading succeeds; addFailure turns it into an error once none
 * does.
 */
#include "assembler/reading.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "lister/actions.h"

namespace {

// How much of a line a message quotes.
constexpr size_t quotedBytes = 24;

}  // namespace

bool fail(Failure& failure, const ListingText& at, std::string message)
{
    if (!failure.failed) {
        failure = {true, placeOf(at), std::move(message)};
    }
    return false;
}

void addError(ListingReader& reader, TextPlace place, std::string message)
{
    ParsedListing& listing = reader.listing;
    // Exactly maxErrors errors do not stop the reading. The next one is dropped and sets the flag
    // that stillReading looks at.
    if (listing.errors.size() >= maxErrors) {
        listing.tooManyErrors = true;
        return;
    }
    listing.errors.push_back({place.line, place.column, std::move(message)});
}

// Warnings have no limit and do not stop the reading.
void addWarning(ListingReader& reader, TextPlace place, std::string message)
{
    reader.listing.warnings.push_back({place.line, place.column, std::move(message)});
}

void addFailure(ListingReader& reader, const Failure& failure)
{
    addError(reader, failure.place, failure.message);
}

std::string quoted(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

std::string foundAt(const ListingText& text)
{
    if (text.bytes.atEnd()) {
        return "the end of the listing";
    }
    if (atLineEnd(text)) {
        return "the end of the line";
    }
    std::span<const uint8_t> rest = restOf(text);
    size_t length = 0;
    while (length < rest.size() && length < quotedBytes && rest[length] != lineFeed &&
           rest[length] != carriageReturn) {
        ++length;
    }
    std::string shown(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length));
    // The dots appear only when the length limit ended the quote: 24 bytes left on the line are
    // shown whole, and of 25 the first 24 are shown with "...".
    bool cut = length < rest.size() && rest[length] != lineFeed && rest[length] != carriageReturn;
    return quoted(shown + (cut ? "..." : ""));
}

namespace {

uint16_t storedOffset(ListingReader& reader, StoredTexts& stored, std::vector<uint8_t>& area,
                      std::span<const uint8_t> bytes, std::span<const uint8_t> end, TextPlace place,
                      std::string_view areaName)
{
    // Read before storeOnce, so that a failure is reported only if the area was not already marked
    // full.
    bool full = stored.full;
    std::optional<uint32_t> offset = storeOnce(stored, area, bytes, end, largestArea);
    if (!offset && !full) {
        addError(reader, place,
                 "the " + std::string(areaName) + " would grow past " + std::to_string(largestArea) +
                     " bytes, the most a room's 16-bit length can count");
    }
    // After a failure the offset is 0, which lets reading go on; the error is already in the
    // listing.
    return static_cast<uint16_t>(offset.value_or(0));
}

}  // namespace

uint16_t messageOffset(ListingReader& reader, std::span<const uint8_t> message, TextPlace place)
{
    const uint8_t end[] = {messageEnd};
    return storedOffset(reader, reader.messages, reader.listing.messageArea, message, end, place, "message area");
}

uint16_t sequenceOffset(ListingReader& reader, TextPlace place)
{
    // No end is passed, because readCallBody has already put sequenceEnd into the sequence,
    // whereas messageOffset supplies the end of a message itself.
    return storedOffset(reader, reader.sequences, reader.listing.actionArea, reader.sequence, {}, place,
                        "action area");
}
