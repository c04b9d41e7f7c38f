#include "lister/listing_writer.h"

#include <algorithm>
#include <charconv>

namespace {

// Without a flush the text starts with this much room and, when that runs
// out, grows by as much as it holds (at least the text to add). The room is
// cleared as it is opened, so a short listing, such as an action sequence
// listed by itself, clears little, and a long one at most its own length.
constexpr size_t firstRoom = 256;
// Digits of a 32-bit number in any base fit in 32 characters.
constexpr size_t maxNumberDigits = 32;

size_t written(const ListingWriter& writer)
{
    return static_cast<size_t>(writer.at - writer.out.text.data());
}

// Sizes the text to the room that follows `length` bytes of listing.
void openRoom(ListingWriter& writer, size_t length, size_t room)
{
    std::string& text = writer.out.text;
    text.resize(room);
    writer.at = text.data() + length;
    writer.end = text.data() + room;
}

}  // namespace

ListingWriter startWriting(ListingOut& out)
{
    ListingWriter writer{out, nullptr, nullptr};
    size_t length = out.text.size();
    if (out.flush && length >= out.bufferSize) {
        handOn(out, out.text);
        length = 0;
    }
    openRoom(writer, length, out.flush ? out.bufferSize : std::max(length, firstRoom));
    return writer;
}

void stopWriting(ListingWriter& writer)
{
    size_t length = written(writer);
    writer.out.text.resize(length);
    writer.at = writer.end = writer.out.text.data() + length;
}

void appendPastRoom(ListingWriter& writer, std::string_view text)
{
    ListingOut& out = writer.out;
    size_t length = written(writer);
    if (!out.flush) {
        openRoom(writer, length, length + std::max({text.size(), length, firstRoom}));
        writer.at = std::copy(text.begin(), text.end(), writer.at);
        return;
    }
    handOn(out, std::string_view(out.text.data(), length));
    writer.at = out.text.data();
    if (text.size() >= out.bufferSize) {
        handOn(out, text);
    } else {
        writer.at = std::copy(text.begin(), text.end(), writer.at);
    }
}

void appendNumber(ListingWriter& writer, unsigned value, int base, size_t width)
{
    char digits[maxNumberDigits];
    auto result = std::to_chars(digits, digits + maxNumberDigits, value, base);
    size_t length = static_cast<size_t>(result.ptr - digits);
    for (size_t padding = length; padding < width; ++padding) {
        appendChar(writer, '0');
    }
    appendText(writer, std::string_view(digits, length));
}
