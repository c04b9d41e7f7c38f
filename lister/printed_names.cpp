#include "lister/printed_names.h"

#include <string_view>

namespace {

// The stored name, or the prefix and the number ("v12").
void printNumbered(ListingWriter& out, const std::optional<std::string>& name, std::string_view prefix,
                   NamedPiece piece)
{
    size_t start = listingPosition(out);
    if (name) {
        appendText(out, *name);
    } else {
        appendText(out, prefix);
        appendDecimal(out, piece.number);
    }
    recordPiece(out, start, piece);
}

}  // namespace

void printVariable(ListingWriter& out, const NameTables& names, uint8_t number, NameUse use,
                   uint8_t action)
{
    printNumbered(out, names.varNames[number], "v",
                  {.kind = NameKind::Variable, .use = use, .number = number, .action = action});
}

void printObject(ListingWriter& out, const NameTables& names, uint8_t number, uint8_t action)
{
    printNumbered(out, names.objectNames[number], "o",
                  {.kind = NameKind::Object, .use = NameUse::Argument, .number = number,
                   .action = action});
}

void printActionName(ListingWriter& out, const NameTables& names, uint8_t code)
{
    printNumbered(out, names.actions[code].name, "undefinedop",
                  {.kind = NameKind::Action, .use = NameUse::Call, .number = code});
}

void printWord(ListingWriter& out, const WordTable& words, int place, uint8_t code)
{
    size_t start = listingPosition(out);
    if (const WordEntry* entry = findWord(words, code)) {
        appendText(out, entry->text);
    } else {
        constexpr size_t codeDigits = 2;
        appendText(out, "(unknown ");
        appendDecimal(out, static_cast<unsigned>(place));
        appendChar(out, ' ');
        appendHex(out, code, codeDigits);
        appendText(out, "h)");
    }
    recordPiece(out, start, {.kind = NameKind::Word, .use = NameUse::Said, .number = code});
}
