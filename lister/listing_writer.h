#pragma once
// Appending to a listing. A listing is millions of short pieces (a tab, a
// name, a comma, a number), so each append is a bounds test and a copy
// into the room left in the ListingOut's text; only when the room runs out
// does the slow path flush the buffer (or, without a flush, grow it).
//
// While a writer is open, `out.text` is sized to its whole room and `at`
// marks where the listing stops; stopWriting gives it its exact length.

#include <algorithm>
#include <array>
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

// Text whose storage goes on for at least paddedWidth bytes from its start
// (the printed names keep that much padding after their last text): a
// short one is copied as one fixed-width move, and only its own length
// counts. Nearly every name of a listing is that short.
constexpr size_t paddedWidth = 16;

inline void appendPadded(ListingWriter& writer, std::string_view text)
{
    if (text.size() > paddedWidth || roomLeft(writer) < paddedWidth) {
        appendText(writer, text);
        return;
    }
    std::copy_n(text.data(), paddedWidth, writer.at);
    writer.at += text.size();
}

// One tab for each of `count` open blocks: a usual depth in one
// fixed-width move, a deep one in runs of up to 64 tabs.
inline void appendTabs(ListingWriter& writer, size_t count)
{
    static constexpr std::string_view tabs =
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    if (count <= paddedWidth) {
        appendPadded(writer, tabs.substr(0, count));
        return;
    }
    for (; count > tabs.size(); count -= tabs.size()) {
        appendText(writer, tabs);
    }
    appendText(writer, tabs.substr(0, count));
}

// `value` in `base` (lowercase letters), padded with zeros to `width` digits.
void appendNumber(ListingWriter& writer, unsigned value, int base, size_t width);

// `value` in lowercase hexadecimal, padded with zeros to `width` digits ("%02x").
inline void appendHex(ListingWriter& writer, unsigned value, size_t width = 0)
{
    constexpr int hexBase = 16;
    appendNumber(writer, value, hexBase, width);
}

// The decimal digits of every byte value, each in four characters so that
// one fixed-width copy takes it: "0", "1", ... "255", the count of digits
// in the last character.
constexpr size_t byteValues = 256;
constexpr size_t byteDigitsWidth = 4;
using ByteDigits = std::array<std::array<char, byteDigitsWidth>, byteValues>;

constexpr ByteDigits makeByteDigits()
{
    ByteDigits table{};
    for (unsigned value = 0; value < table.size(); ++value) {
        size_t at = 0;
        if (value >= 100) {
            table[value][at++] = static_cast<char>('0' + value / 100);
        }
        if (value >= 10) {
            table[value][at++] = static_cast<char>('0' + value / 10 % 10);
        }
        table[value][at++] = static_cast<char>('0' + value % 10);
        table[value][byteDigitsWidth - 1] = static_cast<char>(at);
    }
    return table;
}

inline constexpr ByteDigits byteDigits = makeByteDigits();

// `value` in decimal, padded with leading zeros to `width` digits ("%03d").
// Nearly every number of a listing is a byte of the room, printed unpadded.
inline void appendDecimal(ListingWriter& writer, unsigned value, size_t width = 0)
{
    if (value >= byteDigits.size() || width > 1 || roomLeft(writer) < byteDigitsWidth) {
        constexpr int decimalBase = 10;
        appendNumber(writer, value, decimalBase, width);
        return;
    }
    const std::array<char, byteDigitsWidth>& digits = byteDigits[value];
    std::copy_n(digits.data(), byteDigitsWidth, writer.at);
    writer.at += static_cast<size_t>(digits[byteDigitsWidth - 1]);
}

// Records that a line reporting a fault in the room starts here, when fault
// lines are recorded.
inline void recordFaultLine(ListingWriter& writer)
{
    if (writer.out.faultLines != nullptr) {
        writer.out.faultLines->push_back(listingPosition(writer));
    }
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
