#pragma once
// UTF-8, the one encoding of the PO files the kit reads and writes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/byte_reader.h"

// Appends the UTF-8 form of `codePoint` (at most U+10FFFF, no surrogate).
void appendUtf8(std::string& out, char32_t codePoint);

// The code point at the reader's place, moving past it; nothing, with the
// reader moved past the first byte, when the bytes there are no well-formed
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> readUtf8(ByteReader& in);

// The place of the first byte that is no part of well-formed UTF-8, if any.
std::optional<size_t> firstNonUtf8Byte(std::string_view text);

// "U+00E9"
std::string codePointName(char32_t codePoint);
