#pragma once
// Reading the text of a listing, as scriptlist prints it and as a user may
// have edited it: lines end with LF or CR LF, a statement's lines may start
// with any blanks and tabs, and blanks may follow a statement. Positions
// are counted in lines and columns the way a compiler reports them: both
// from 1, every byte (a tab too) one column.
//
// A listing is millions of short tokens, so these routines look at the
// bytes ahead without copying the reader, and the common cases are inline.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/byte_reader.h"

constexpr uint8_t lineFeed = '\n';
constexpr uint8_t carriageReturn = '\r';

// A reading position in the listing and the line it lies on.
struct ListingText {
    ByteReader bytes;
    size_t line = 1;
    size_t lineStart = 0;  // where that line starts
};

struct TextPlace {
    size_t line = 0;
    size_t column = 0;
};

inline TextPlace placeOf(const ListingText& text)
{
    return {text.line, text.bytes.pos - text.lineStart + 1};
}

inline bool isBlank(uint8_t byte)
{
    return byte == ' ' || byte == '\t';
}

// The bytes from the position to the end of the listing; nothing is read.
inline std::span<const uint8_t> restOf(const ListingText& text)
{
    ByteReader rest = text.bytes;
    return rest.take(rest.remaining());
}

// Whether the line ends here: a line feed, a carriage return before one,
// or the end of the listing.
inline bool atLineEnd(const ListingText& text)
{
    std::span<const uint8_t> rest = restOf(text);
    return rest.empty() || rest[0] == lineFeed ||
           (rest[0] == carriageReturn && rest.size() > 1 && rest[1] == lineFeed);
}

// How many blanks and tabs come next.
inline size_t blanksAhead(std::span<const uint8_t> rest)
{
    size_t count = 0;
    while (count < rest.size() && isBlank(rest[count])) {
        ++count;
    }
    return count;
}

inline void skipBlanks(ListingText& text)
{
    text.bytes.skip(blanksAhead(restOf(text)));
}

inline bool startsWith(std::span<const uint8_t> rest, std::string_view word)
{
    if (rest.size() < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (rest[i] != static_cast<uint8_t>(word[i])) {
            return false;
        }
    }
    return true;
}

// Whether `word` comes next, byte for byte; nothing is read.
inline bool startsWith(const ListingText& text, std::string_view word)
{
    return startsWith(restOf(text), word);
}

// Passes `word` when it comes next; false, with nothing read, when not.
inline bool skipWord(ListingText& text, std::string_view word)
{
    if (!startsWith(text, word)) {
        return false;
    }
    text.bytes.skip(word.size());
    return true;
}

// Passes blanks and then `word`, the way punctuation may be spaced; false,
// with nothing read, when `word` does not follow.
inline bool skipToken(ListingText& text, std::string_view word)
{
    std::span<const uint8_t> rest = restOf(text);
    size_t blanks = blanksAhead(rest);
    if (!startsWith(rest.subspan(blanks), word)) {
        return false;
    }
    text.bytes.skip(blanks + word.size());
    return true;
}

// Goes on to the start of the next line (or the end of the listing).
void skipLine(ListingText& text);

// Passes blanks and the line end, if that is all the line still holds.
inline bool finishLine(ListingText& text)
{
    std::span<const uint8_t> rest = restOf(text);
    size_t blanks = blanksAhead(rest);
    rest = rest.subspan(blanks);
    if (!rest.empty() && rest[0] != lineFeed && !(rest[0] == carriageReturn && rest.size() > 1 && rest[1] == lineFeed)) {
        return false;
    }
    text.bytes.skip(blanks);
    skipLine(text);
    return true;
}

// Moves forward to `position`, counting the line ends passed on the way.
void moveTo(ListingText& text, size_t position);
