/*
 * Reads decimal numbers, and words the failure for a name that matched nothing, quoting what
 * stands there and suggesting close names from the same index.
 */
#include "assembler/read_names.h"

#include <string>

namespace {

constexpr unsigned decimalBase = 10;
// Suggestions for a name not found.
constexpr size_t mostSuggestions = 3;
// The kind of name a said test's words are: suggested from the vocabulary.
constexpr std::string_view wordKind = "word";

bool isDigit(uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

}  // namespace

// On failure `value` is untouched, but `text` has already passed the blanks, and the digits too
// when the number is too large.
bool readNumber(ListingText& text, unsigned largest, std::string_view what, uint8_t& value, Failure& failure)
{
    skipBlanks(text);
    if (!text.bytes.has(1) || !isDigit(restOf(text)[0])) {
        return fail(failure, text, "expected " + std::string(what) + "; found " + foundAt(text));
    }
    ListingText start = text;
    unsigned number = 0;
    while (text.bytes.has(1) && isDigit(restOf(text)[0])) {
        // Capping at largest + 1 keeps a long run of digits from overflowing: with largest 255,
        // "99999" goes 9, 99, 256, 256, 256 and is refused.
        number = std::min(number * decimalBase + (text.bytes.u8() - '0'), largest + 1);
    }
    if (number > largest) {
        std::string written(restOf(start).begin(), restOf(start).begin() +
                                                       static_cast<std::ptrdiff_t>(text.bytes.pos - start.bytes.pos));
        return fail(failure, start,
                    std::string(what) + " runs from 0 to " + std::to_string(largest) + "; found " + written);
    }
    // The cast loses nothing only while callers keep `largest` within 255.
    value = static_cast<uint8_t>(number);
    return true;
}

bool failUnknownName(Failure& failure, const ListingText& text, const NameIndex& index,
                     std::string_view ends, std::string_view kind)
{
    ListingText start = text;
    skipBlanks(start);
    std::span<const uint8_t> rest = restOf(start);
    size_t length = 0;
    // The quoted name stops at the nearest end character, though tryNames also tries later ones:
    // with ends ",)", an unknown "a,b" is reported as "a".
    while (length < rest.size() && !isOneOf(rest[length], ends) &&
           rest[length] != lineFeed && rest[length] != carriageReturn) {
        ++length;
    }
    while (length > 0 && isBlank(rest[length - 1])) {
        --length;
    }
    std::string_view name(reinterpret_cast<const char*>(rest.data()), length);
    std::string message = "unknown " + std::string(kind) + " " + quoted(name);
    // Chosen by the text of `kind`, so a said test's caller must pass exactly "word" to get
    // vocabulary suggestions.
    const bool word = kind == wordKind;
    std::vector<std::string_view> closest =
        closestNames(index, name, mostSuggestions, word ? Suggestions::Vocabulary : Suggestions::Printed);
    for (size_t i = 0; i < closest.size(); ++i) {
        message += (i == 0 ? word ? "; the closest words of WORDS.BIN: " : "; the closest known: " : ", ") +
                   std::string(closest[i]);
    }
    return fail(failure, start, message);
}
