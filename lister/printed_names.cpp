#include "lister/printed_names.h"

#include <charconv>

namespace {

// Digits of any number here fit in 16 characters.
constexpr size_t maxDigits = 16;
constexpr int hexBase = 16;
constexpr size_t wordCodeDigits = 2;

std::string_view digitsOf(char (&digits)[maxDigits], unsigned value, int base = 10)
{
    auto result = std::to_chars(digits, digits + maxDigits, value, base);
    return std::string_view(digits, static_cast<size_t>(result.ptr - digits));
}

NameText addText(std::string& texts, std::string_view text)
{
    NameText name{texts.size(), text.size()};
    texts += text;
    return name;
}

// The name the definitions gave, or the prefix and the number ("v12").
NameText addName(std::string& texts, const std::optional<std::string>& name,
                 std::string_view prefix, size_t number)
{
    if (name) {
        return addText(texts, *name);
    }
    char digits[maxDigits];
    NameText text = addText(texts, prefix);
    text.length += addText(texts, digitsOf(digits, static_cast<unsigned>(number))).length;
    return text;
}

// The first entry's text, or "(unknown 2 0ah)".
NameText addWord(std::string& texts, const WordTable& words, int place, uint8_t code)
{
    if (const WordEntry* entry = findWord(words, code)) {
        return addText(texts, entry->text);
    }
    char digits[maxDigits];
    std::string fallback = "(unknown ";
    fallback += digitsOf(digits, static_cast<unsigned>(place));
    fallback += ' ';
    std::string_view hex = digitsOf(digits, code, hexBase);
    fallback.append(wordCodeDigits - std::min(hex.size(), wordCodeDigits), '0');
    fallback += hex;
    fallback += "h)";
    return addText(texts, fallback);
}

}  // namespace

PrintedNames printedNames(const NameTables& names, const WordTable& words)
{
    PrintedNames printed;
    std::string& texts = printed.texts;
    for (size_t number = 0; number < numberedNames; ++number) {
        printed.variables[number] = addName(texts, names.varNames[number], "v", number);
        printed.objects[number] = addName(texts, names.objectNames[number], "o", number);
        printed.actions[number] = addName(texts, names.actions[number].name, "undefinedop", number);
    }
    for (size_t code = 0; code < wordCodes; ++code) {
        uint8_t byte = static_cast<uint8_t>(code);
        printed.firstWords[code] = addWord(texts, words, firstWordPlace, byte);
        printed.secondWords[code] = addWord(texts, words, secondWordPlace, byte);
    }
    texts.append(paddedWidth, '\0');
    return printed;
}
