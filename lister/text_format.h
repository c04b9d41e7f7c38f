#pragma once
// Number formatting for listing lines, appended straight to the output text.

#include <charconv>
#include <string>

// `value` in decimal, padded with leading zeros to `width` digits ("%03d").
inline void appendDecimal(std::string& out, unsigned value, size_t width = 0)
{
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    size_t length = static_cast<size_t>(result.ptr - digits);
    if (length < width) {
        out.append(width - length, '0');
    }
    out.append(digits, length);
}

// `value` in lowercase hexadecimal, padded with zeros to `width` digits ("%02x").
inline void appendHex(std::string& out, unsigned value, size_t width = 0)
{
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
    size_t length = static_cast<size_t>(result.ptr - digits);
    if (length < width) {
        out.append(width - length, '0');
    }
    out.append(digits, length);
}
