/*
 * Turns bytes into text by packing each three of them into a 24-bit number and reading that number
 * off as four six-bit indices into the alphabet.
 */
#include "site/base64.h"

#include <algorithm>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char padding = '=';
// Three bytes make four characters of six bits each.
constexpr size_t bytesPerGroup = 3;
constexpr size_t charactersPerGroup = 4;
constexpr int bitsPerCharacter = 6;
constexpr uint32_t characterMask = 0x3F;

}  // namespace

std::string base64(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve((bytes.size() + bytesPerGroup - 1) / bytesPerGroup * charactersPerGroup);
    for (size_t at = 0; at < bytes.size(); at += bytesPerGroup) {
        const size_t count = std::min(bytesPerGroup, bytes.size() - at);
        uint32_t group = 0;
        for (size_t i = 0; i < bytesPerGroup; ++i) {
            group = group << 8 | (i < count ? bytes[at + i] : 0u);
        }
        for (size_t i = 0; i < charactersPerGroup; ++i) {
            const int shift = bitsPerCharacter * static_cast<int>(charactersPerGroup - 1 - i);
            // With count bytes in the group, the first count + 1 characters carry data: one byte
            // gives two characters and two of padding, two bytes give three and one.
            text += i <= count ? alphabet[group >> shift & characterMask] : padding;
        }
    }
    return text;
}
