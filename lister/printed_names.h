#pragma once
// Names as the listing prints them: a variable, object or action by the
// name the definitions gave it or by its numbered fallback ("v12", "o5",
// "undefinedop7"), a word by its first vocabulary entry or by the fallback
// "(unknown 2 0ah)". A listing prints a name for nearly every argument, so
// every text is ready before the listing starts, and printing one is a
// single copy into the listing and the record of its named piece.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lister/listing_writer.h"
#include "lister/names.h"
#include "lister/words.h"

// Places of a said test's words, printed in the fallback.
constexpr int firstWordPlace = 2;
constexpr int secondWordPlace = 3;

// Where one text lies: in PrintedNames::texts when the definitions or the
// vocabulary gave it, else among the fallbacks, which are made when the
// program is compiled.
struct NameText {
    size_t start = 0;
    size_t length = 0;
    bool given = false;
};
using NameTexts = std::array<NameText, numberedNames>;

// The texts of one listing. Every text is followed by at least paddedWidth
// readable bytes, so that appendPadded can take it: the names and words the
// definitions and the vocabulary gave are copied into `texts`, with padding
// after the last, and the constant fallbacks are padded the same way.
struct PrintedNames {
    std::string texts;
    const char* fallbacks = nullptr;  // the characters of every fallback
    NameTexts variables;
    NameTexts objects;
    NameTexts actions;      // the name alone, without "("
    NameTexts firstWords;   // by word code
    NameTexts secondWords;
};

PrintedNames printedNames(const NameTables& names, const WordTable& words);

// Chosen by index, not by a branch: given and numbered names alternate in
// no order a processor could guess.
inline std::string_view textOf(const PrintedNames& printed, NameText text)
{
    const char* const chars[] = {printed.fallbacks, printed.texts.data()};
    return std::string_view(chars[text.given] + text.start, text.length);
}

// Appends one of the texts and records it as `piece`.
inline void printNameText(ListingWriter& out, const PrintedNames& printed, NameText text,
                          NamedPiece piece)
{
    size_t start = listingPosition(out);
    appendPadded(out, textOf(printed, text));
    recordPiece(out, start, piece);
}

// A variable in a condition (use Condition) or passed to `action` (use
// Argument).
inline void printVariable(ListingWriter& out, const PrintedNames& printed, uint8_t number,
                          NameUse use, uint8_t action = 0)
{
    printNameText(out, printed, printed.variables[number],
                  {.kind = NameKind::Variable, .use = use, .number = number, .action = action});
}

// An object passed to `action`.
inline void printObject(ListingWriter& out, const PrintedNames& printed, uint8_t number,
                        uint8_t action)
{
    printNameText(out, printed, printed.objects[number],
                  {.kind = NameKind::Object, .use = NameUse::Argument, .number = number,
                   .action = action});
}

// The action's name, without the "(" that follows it.
inline void printActionName(ListingWriter& out, const PrintedNames& printed, uint8_t code)
{
    printNameText(out, printed, printed.actions[code],
                  {.kind = NameKind::Action, .use = NameUse::Call, .number = code});
}

// The word of a said test; `place` is firstWordPlace or secondWordPlace.
inline void printWord(ListingWriter& out, const PrintedNames& printed, int place, uint8_t code)
{
    const NameTexts& texts = place == firstWordPlace ? printed.firstWords : printed.secondWords;
    printNameText(out, printed, texts[code],
                  {.kind = NameKind::Word, .use = NameUse::Said, .number = code});
}
