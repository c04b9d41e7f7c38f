#include "converter/utf16_text.h"

#include <optional>

namespace {

std::optional<char16_t> nextUnit(ByteReader& bytes)
{
    uint16_t unit = bytes.le16();
    if (bytes.ranOut) {
        return std::nullopt;
    }
    return static_cast<char16_t>(unit);
}

// The next code unit of the text, with CR LF taken as LF.
std::optional<char16_t> readUnit(Utf16Text& text)
{
    std::optional<char16_t> unit = nextUnit(text.bytes);
    if (unit == carriageReturn) {
        ByteReader ahead = text.bytes;
        if (nextUnit(ahead) == lineFeed) {
            text.bytes = ahead;
            return lineFeed;
        }
    }
    return unit;
}

// Up to and including the next line feed, at most `limit` code units.
std::u16string readUnits(Utf16Text& text, size_t limit)
{
    std::u16string units;
    while (units.size() < limit) {
        std::optional<char16_t> unit = readUnit(text);
        if (!unit) {
            break;
        }
        units.push_back(*unit);
        if (*unit == lineFeed) {
            break;
        }
    }
    return units;
}

}  // namespace

Utf16Text openUtf16Text(std::span<const uint8_t> file)
{
    Utf16Text text{ByteReader{file}};
    ByteReader ahead = text.bytes;
    if (nextUnit(ahead) == byteOrderMark) {
        text.bytes = ahead;
    }
    return text;
}

std::u16string readUtf16Line(Utf16Text& text, size_t limit)
{
    // One unit past the limit shows whether the cut would split a pair. A
    // line feed read as CR LF is two units in the file but one in the piece,
    // so a shorter piece is read again rather than stepped back.
    Utf16Text start = text;
    std::u16string line = readUnits(text, limit + 1);
    size_t kept = cutLength(line, limit);
    if (kept < line.size()) {
        text = start;
        line = readUnits(text, kept);
    }
    return line;
}

size_t cutLength(std::u16string_view text, size_t limit)
{
    if (text.size() <= limit) {
        return text.size();
    }
    if (limit > 1 && isHighSurrogate(text[limit - 1]) && isLowSurrogate(text[limit])) {
        return limit - 1;
    }
    return limit;
}
