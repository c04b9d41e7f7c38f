/*
 * Moves the reading position across line ends while keeping line and lineStart in step, which
 * placeOf relies on.
 */
#include "assembler/listing_text.h"

#include <cstring>

void skipLine(ListingText& text)
{
    std::span<const uint8_t> rest = restOf(text);
    size_t length = 0;
    if (rest.empty() || rest[0] != lineFeed) {
        const void* found = rest.empty() ? nullptr : std::memchr(rest.data(), lineFeed, rest.size());
        if (found == nullptr) {
            // Without another line feed the position goes to the end, and the line count stays.
            text.bytes.skip(rest.size());
            return;
        }
        length = static_cast<size_t>(static_cast<const uint8_t*>(found) - rest.data());
    }
    text.bytes.skip(length + 1);
    text.line += 1;
    text.lineStart = text.bytes.pos;
}

void moveTo(ListingText& text, size_t position)
{
    while (text.bytes.pos < position) {
        // The search stops at position, so skipLine cannot carry the reader beyond it.
        std::span<const uint8_t> rest = restOf(text).first(position - text.bytes.pos);
        const void* found = std::memchr(rest.data(), lineFeed, rest.size());
        if (found == nullptr) {
            text.bytes.skip(rest.size());
            return;
        }
        skipLine(text);
    }
}
