#include "assembler/reading.h"

#include <algorithm>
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
    if (listing.errors.size() >= maxErrors) {
        listing.tooManyErrors = true;
        return;
    }
    listing.errors.push_back({place.line, place.column, std::move(message)});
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
    bool cut = length < rest.size() && rest[length] != lineFeed && rest[length] != carriageReturn;
    return quoted(shown + (cut ? "..." : ""));
}

bool messageOffset(ListingReader& reader, std::span<const uint8_t> message, uint16_t& offset)
{
    const uint8_t end[] = {messageEnd};
    std::optional<uint32_t> stored = storeOnce(reader.messages, reader.listing.messageArea, message, end, largestArea);
    offset = static_cast<uint16_t>(stored.value_or(0));
    return stored.has_value();
}

bool sequenceOffset(ListingReader& reader, uint16_t& offset)
{
    std::optional<uint32_t> stored = storeOnce(reader.sequences, reader.listing.actionArea, reader.sequence, {}, largestArea);
    offset = static_cast<uint16_t>(stored.value_or(0));
    return stored.has_value();
}
