/*
 * Converts between code points and UTF-8 bytes, with one table of leading-byte forms driving both
 * directions. Writing picks the shortest form that holds the value; reading finds the form by its
 * leading byte, gathers the continuation bytes and then checks the result. The search for a bad
 * byte is repeated reading until the first failure.
 */
#include "translator/utf8.h"

#include <array>
#include <cstdio>
#include <span>

namespace {

constexpr char32_t largestCodePoint = 0x10FFFF;
constexpr char32_t firstSurrogate = 0xD800;
constexpr char32_t lastSurrogate = 0xDFFF;
constexpr uint8_t continuationMask = 0xC0;
constexpr uint8_t continuationMark = 0x80;
constexpr uint8_t continuationBits = 0x3F;
constexpr unsigned bitsPerContinuation = 6;

// A leading byte: the mask that picks its kind, the kind, how many
// continuation bytes follow, and the smallest value that needs this length.
struct LeadForm {
    uint8_t mask;
    uint8_t mark;
    size_t continuations;
    char32_t smallest;
};
// The index equals the number of continuation bytes, which appendUtf8 relies on when it uses its
// loop counter as a length.
constexpr std::array<LeadForm, 4> leadForms = {{
    {0x80, 0x00, 0, 0},
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
}};

}  // namespace

void appendUtf8(std::string& out, char32_t codePoint)
{
    for (size_t length = 0; length < leadForms.size(); ++length) {
        const bool last = length + 1 == leadForms.size();
        if (!last && codePoint >= leadForms[length + 1].smallest) {
            continue;
        }
        // U+00E9 takes length 1: the lead is 0xC0 | (0xE9 >> 6) = 0xC3, and the low six bits give
        // 0x80 | 0x29 = 0xA9.
        const unsigned shift = static_cast<unsigned>(length) * bitsPerContinuation;
        out += static_cast<char>(leadForms[length].mark | (codePoint >> shift));
        for (size_t rest = length; rest-- > 0;) {
            out += static_cast<char>(continuationMark |
                                     ((codePoint >> (rest * bitsPerContinuation)) & continuationBits));
        }
        return;
    }
}

std::optional<char32_t> readUtf8(ByteReader& in)
{
    const uint8_t lead = in.u8();
    for (const LeadForm& form : leadForms) {
        if ((lead & form.mask) != form.mark) {
            continue;
        }
        char32_t value = lead & static_cast<uint8_t>(~form.mask);
        for (size_t i = 0; i < form.continuations; ++i) {
            // The byte is looked at before it is taken, so one that is no continuation stays
            // unread.
            if (!in.has(1) || (in.data[in.pos] & continuationMask) != continuationMark) {
                return std::nullopt;
            }
            value = (value << bitsPerContinuation) | (in.u8() & continuationBits);
        }
        // The bytes C0 80 decode to 0, below the 0x80 that needs two bytes, and so are refused as
        // overlong.
        if (value < form.smallest || value > largestCodePoint ||
            (value >= firstSurrogate && value <= lastSurrogate)) {
            return std::nullopt;
        }
        return value;
    }
    // Leads 0x80 to 0xBF and 0xF8 to 0xFF match no form.
    return std::nullopt;
}

std::optional<size_t> firstNonUtf8Byte(std::string_view text)
{
    ByteReader in{std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())};
    while (!in.atEnd()) {
        // Kept before reading moves on, so a broken sequence is reported at its leading byte.
        const size_t at = in.pos;
        if (!readUtf8(in)) {
            return at;
        }
    }
    return std::nullopt;
}

std::string codePointName(char32_t codePoint)
{
    constexpr size_t nameSize = 16;
    std::array<char, nameSize> name{};
    std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(codePoint));
    return name.data();
}
