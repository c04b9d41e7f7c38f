#pragma once
// Numbers and names at the reading position.
//
// A name ends where the listing's punctuation after it begins (a comma, a
// parenthesis, "==" or "!="), but names and words may hold those
// characters themselves. So every place where the name could end is tried,
// the nearest first, and each text found among the names is handed to the
// caller, which accepts it only when the rest of the statement reads after
// it. Blanks around a name are allowed: its text is tried as written first,
// then without them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "assembler/listing_text.h"
#include "assembler/name_index.h"
#include "assembler/reading.h"

// How many blanks a name may have around it.
constexpr size_t blanksAroundName = 64;

// A decimal number from 0 to `largest` after any blanks; `what` says what
// it is in the failure ("a posn number").
bool readNumber(ListingText& text, unsigned largest, std::string_view what, uint8_t& value, Failure& failure);

// Whether `byte` is one of `ends`: a loop, not string_view::find, which
// would call memchr for every byte of every name.
inline bool isOneOf(uint8_t byte, std::string_view ends)
{
    for (char end : ends) {
        if (byte == static_cast<uint8_t>(end)) {
            return true;
        }
    }
    return false;
}

// No bound on where a name may end.
constexpr size_t anywhere = SIZE_MAX;

// Hands `accept` each name of `index` that the position may start and
// that stands for a number in `spellings`, with a reader standing on the
// punctuation after it, one of `ends`, before the position `bound`; stops
// at the first it accepts. `accept(const NameEntry&, const ListingText&
// after)` returns whether it did.
template <typename Accept>
bool tryNames(const ListingText& text, const NameIndex& index, std::string_view ends, size_t bound,
              Spellings spellings, Accept&& accept)
{
    std::span<const uint8_t> rest = restOf(text);
    size_t lead = blanksAhead(rest);
    size_t limit = std::min({rest.size(), lead + index.longest + blanksAroundName, bound - std::min(bound, text.bytes.pos)});
    bool lineFeedPassed = false;
    auto tryText = [&](size_t start, size_t end, size_t after, uint32_t hash) {
        std::string_view name(reinterpret_cast<const char*>(rest.data()) + start, end - start);
        const NameEntry* entry = findName(index, name, hash);
        if (entry == nullptr || numbersOf(index, *entry, spellings).empty()) {
            return false;
        }
        ListingText next = text;
        if (lineFeedPassed) {
            moveTo(next, text.bytes.pos + after);
        } else {
            next.bytes.skip(after);
        }
        return accept(*entry, next);
    };
    uint32_t hash = nameHashStart;  // of the bytes before `end`
    for (size_t end = 0; end < limit; hash = addToNameHash(hash, rest[end]), ++end) {
        uint8_t byte = rest[end];
        lineFeedPassed = lineFeedPassed || byte == lineFeed;
        if (!isOneOf(byte, ends)) {
            continue;
        }
        if (tryText(0, end, end, hash)) {
            return true;
        }
        size_t trimmed = end;
        while (trimmed > lead && isBlank(rest[trimmed - 1])) {
            --trimmed;
        }
        if (lead > 0 || trimmed < end) {
            std::string_view name(reinterpret_cast<const char*>(rest.data()) + lead, trimmed - lead);
            if (tryText(lead, trimmed, end, nameHash(name))) {
                return true;
            }
        }
    }
    return false;
}

// Records that no `kind` ("variable", "word", ...) of `index` is written
// at the position, with the printed names closest to what is there.
bool failUnknownName(Failure& failure, const ListingText& text, const NameIndex& index,
                     std::string_view ends, std::string_view kind);
