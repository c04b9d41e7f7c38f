#pragma once
// UTF-16LE text read line by line, the way a Unicode text-mode stream reads
// it: a byte-order mark at the very start is not part of the text, and a
// carriage return followed by a line feed comes out as one line feed. A lone
// byte left at the end of the file is no code unit and is never read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/byte_reader.h"

constexpr char16_t byteOrderMark = 0xFEFF;
constexpr char16_t carriageReturn = 0x000D;
constexpr char16_t lineFeed = 0x000A;

struct Utf16Text {
    ByteReader bytes;
};

// Starts reading `file`, past its byte-order mark if it has one.
Utf16Text openUtf16Text(std::span<const uint8_t> file);

// Reads the code units up to and including the next line feed, but at most
// `limit` of them; the next read goes on where this one stopped. At the end
// of the text it returns what it got, possibly nothing.
std::u16string readUtf16Line(Utf16Text& text, size_t limit);
