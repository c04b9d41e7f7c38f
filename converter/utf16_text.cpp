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
    std::u16string line;
    while (line.size() < limit) {
        std::optional<char16_t> unit = readUnit(text);
        if (!unit) {
            break;
        }
        line.push_back(*unit);
        if (*unit == lineFeed) {
            break;
        }
    }
    return line;
}
