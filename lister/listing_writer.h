#pragma once
// Appending to a listing. A listing is millions of short pieces (a tab, a
// name, a comma, a number), so each append is a bounds test and a copy
// into the room left in the ListingOut's text; only when the room runs out
// does the slow path flush the buffer (or, without a flush, grow it).
//
// While a writer is open, `out.text` is sized to its whole room and `at`
// marks where the listing stops; stopWriting gives it its exact length.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "lister/listing_out.h"

struct ListingWriter {
    ListingOut& out;
    char* at;   // where the next byte goes, inside out.text
    char* end;  // the end of the room: with a flush, bufferSize bytes from the start
};

ListingWriter startWriting(ListingOut& out);
void stopWriting(ListingWriter& writer);

// Makes room for `text` (flushing, or growing the text) and appends it. A
// run larger than the whole buffer is handed on straight away.
void appendPastRoom(ListingWriter& writer, std::string_view text);

// The position in the whole listing where the next text goes.
inline size_t listingPosition(const ListingWriter& writer)
{
    return writer.out.flushedBytes + static_cast<size_t>(writer.at - writer.out.text.data());
}

inline size_t roomLeft(const ListingWriter& writer)
{
    return static_cast<size_t>(writer.end - writer.at);
}

inline void appendText(ListingWriter& writer, std::string_view text)
{
    if (roomLeft(writer) < text.size()) {
        appendPastRoom(writer, text);
        return;
    }
    writer.at = std::copy(text.begin(), text.end(), writer.at);
}

inline void appendChar(ListingWriter& writer, char c)
{
    if (writer.at == writer.end) {
        appendPastRoom(writer, std::string_view(&c, 1));
        return;
    }
    *writer.at++ = c;
}

// One tab for each of `count` open blocks.
inline void appendTabs(ListingWriter& writer, size_t count)
{
    static constexpr std::string_view tabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    while (count > tabs.size()) {
        appendText(writer, tabs);
        count -= tabs.size();
    }
    appendText(writer, tabs.substr(0, count));
}

// `value` in lowercase hexadecimal, padded with zeros to `width` digits ("%02x").
void appendHex(ListingWriter& writer, unsigned value, size_t width = 0);
// The same in decimal, for any value.
void appendLongDecimal(ListingWriter& writer, unsigned value, size_t width);

// `value` in decimal, padded with leading zeros to `width` digits ("%03d").
// Nearly every number of a listing is one byte of the room, so up to three
// digits are made here, in place.
inline void appendDecimal(ListingWriter& writer, unsigned value, size_t width = 0)
{
    constexpr unsigned threeDigits = 1000;
    constexpr size_t maxDigits = 3;
    if (value >= threeDigits || width > maxDigits) {
        appendLongDecimal(writer, value, width);
        return;
    }
    const char digits[maxDigits] = {static_cast<char>('0' + value / 100),
                                    static_cast<char>('0' + value / 10 % 10),
                                    static_cast<char>('0' + value % 10)};
    size_t length = std::max<size_t>(value >= 100 ? 3 : value >= 10 ? 2 : 1, width);
    appendText(writer, std::string_view(digits + maxDigits - length, length));
}

// Records the text appended since `start` (a listing position) as `piece`,
// when pieces are recorded.
inline void recordPiece(ListingWriter& writer, size_t start, NamedPiece piece)
{
    if (writer.out.pieces != nullptr) {
        piece.offset = start;
        piece.length = listingPosition(writer) - start;
        writer.out.pieces->push_back(piece);
    }
}
