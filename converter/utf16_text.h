#pragma once
// UTF-16LE text read line by line, the way a Unicode text-mode stream reads
// it: a byte-order mark at the very start is not part of the text, and a
// carriage return followed by a line feed comes out as one line feed. A lone
// byte left at the end of the file is no code unit and is never read.
//
// A character above U+FFFF takes two code units, a surrogate pair: a high
// surrogate (D800..DBFF) and then a low one (DC00..DFFF). A piece of text cut
// to a number of code units never ends between the two.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/byte_reader.h"

constexpr char16_t byteOrderMark = 0xFEFF;
constexpr char16_t carriageReturn = 0x000D;
constexpr char16_t lineFeed = 0x000A;

constexpr char16_t highSurrogateFirst = 0xD800;
constexpr char16_t lowSurrogateFirst = 0xDC00;
constexpr char16_t lowSurrogateLast = 0xDFFF;

inline bool isHighSurrogate(char16_t unit)
{
    return unit >= highSurrogateFirst && unit < lowSurrogateFirst;
}

inline bool isLowSurrogate(char16_t unit)
{
    return unit >= lowSurrogateFirst && unit <= lowSurrogateLast;
}

struct Utf16Text {
    ByteReader bytes;
};

// Starts reading `file`, past its byte-order mark if it has one.
Utf16Text openUtf16Text(std::span<const uint8_t> file);

// Reads the code units up to and including the next line feed, but at most
// `limit` of them, one fewer where the limit falls inside a surrogate pair;
// the next read goes on where this one stopped. At the end of the text it
// returns what it got, possibly nothing.
std::u16string readUtf16Line(Utf16Text& text, size_t limit);

// How many of `text`'s first code units make a piece of at most `limit`:
// all of them when they fit, else `limit`, or `limit` - 1 where the unit
// after the piece is the low half of a pair whose high half would end it
// (unless that leaves nothing, so that a reader always moves on).
size_t cutLength(std::u16string_view text, size_t limit);
