#include "converter/title_argument.h"

#include <cstdint>
#include <optional>
#include <span>

#include "common/byte_reader.h"
#include "converter/utf16_text.h"

namespace {

// UTF-8 sequences by their lead byte. Bytes 80..BF only continue a sequence
// (10xxxxxx, six value bits each); F8..FF never occur.
//
//   lead       bytes  value bits of the lead   smallest code point
//   0xxxxxxx   1      7                        U+0000
//   110xxxxx   2      5                        U+0080
//   1110xxxx   3      4                        U+0800
//   11110xxx   4      3                        U+10000
//
// A code point below the smallest of its length is an overlong form.
struct Utf8Lead {
    uint8_t mask;      // the lead's marker bits
    uint8_t marker;    // what they hold
    int continuations;
    char32_t smallest;
};

constexpr Utf8Lead utf8Leads[] = {
    {0x80, 0x00, 0, 0x0000},
    {0xE0, 0xC0, 1, 0x0080},
    {0xF0, 0xE0, 2, 0x0800},
    {0xF8, 0xF0, 3, 0x10000},
};

constexpr uint8_t utf8ContinuationMask = 0xC0;
constexpr uint8_t utf8ContinuationMarker = 0x80;
constexpr uint8_t utf8ContinuationValue = 0x3F;
constexpr int utf8ContinuationBits = 6;

constexpr char32_t codePointLast = 0x10FFFF;
constexpr char32_t surrogateFirst = highSurrogateFirst;
constexpr char32_t surrogateLast = lowSurrogateLast;

// Code points above U+FFFF take a surrogate pair: the high unit carries the
// upper ten bits of (code point - 0x10000), the low unit the lower ten.
constexpr char32_t supplementaryFirst = 0x10000;
constexpr int surrogateBits = 10;
constexpr char32_t surrogateValueMask = 0x3FF;

void appendUtf16(std::u16string& text, char32_t codePoint)
{
    if (codePoint < supplementaryFirst) {
        text.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    char32_t offset = codePoint - supplementaryFirst;
    text.push_back(static_cast<char16_t>(highSurrogateFirst + (offset >> surrogateBits)));
    text.push_back(static_cast<char16_t>(lowSurrogateFirst + (offset & surrogateValueMask)));
}

// The next character of well-formed UTF-8, or nothing where the bytes are
// not.
std::optional<char32_t> nextCodePoint(ByteReader& bytes)
{
    uint8_t lead = bytes.u8();
    for (const Utf8Lead& form : utf8Leads) {
        if ((lead & form.mask) != form.marker) {
            continue;
        }
        char32_t codePoint = lead & static_cast<uint8_t>(~form.mask);
        for (int i = 0; i < form.continuations; ++i) {
            uint8_t next = bytes.u8();
            if (bytes.ranOut || (next & utf8ContinuationMask) != utf8ContinuationMarker) {
                return std::nullopt;
            }
            codePoint = codePoint << utf8ContinuationBits | (next & utf8ContinuationValue);
        }
        bool surrogate = codePoint >= surrogateFirst && codePoint <= surrogateLast;
        if (codePoint < form.smallest || surrogate || codePoint > codePointLast) {
            return std::nullopt;
        }
        return codePoint;
    }
    return std::nullopt;
}

// The title read as UTF-8, or nothing when it is not valid UTF-8.
std::optional<std::u16string> decodeUtf8(std::span<const uint8_t> argument)
{
    ByteReader bytes{argument};
    std::u16string title;
    while (!bytes.atEnd()) {
        std::optional<char32_t> codePoint = nextCodePoint(bytes);
        if (!codePoint) {
            return std::nullopt;
        }
        appendUtf16(title, *codePoint);
    }
    return title;
}

// Each byte is the Latin-1 character, and so the code unit, of its value.
std::u16string widenLatin1(std::span<const uint8_t> argument)
{
    std::u16string title;
    for (uint8_t byte : argument) {
        title.push_back(byte);
    }
    return title;
}

}  // namespace

std::u16string titleFromArgument(std::string_view argument)
{
    std::string_view text = argument.substr(0, argument.find('\0'));
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::optional<std::u16string> utf8 = decodeUtf8(bytes);
    return utf8 ? *utf8 : widenLatin1(bytes);
}
