#include "lister/printed_names.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view variablePrefix = "v";
constexpr std::string_view objectPrefix = "o";
constexpr std::string_view actionPrefix = "undefinedop";
constexpr std::string_view unknownWord = "(unknown ";
constexpr std::string_view unknownWordEnd = "h)";
constexpr std::string_view digits = "0123456789abcdef";
constexpr size_t decimalBase = 10;
constexpr size_t hexBase = 16;

// Writes the fallbacks into `chars` (when not null) and gives their total
// length, so that the same routine sizes the constant and fills it.
struct FallbackWriter {
    char* chars = nullptr;
    size_t length = 0;

    constexpr void add(std::string_view text)
    {
        for (char c : text) {
            if (chars != nullptr) {
                chars[length] = c;
            }
            ++length;
        }
    }

    constexpr void addDigit(size_t digit) { add(digits.substr(digit, 1)); }

    // A byte value, or a place, in decimal.
    constexpr void addDecimal(size_t value)
    {
        if (value >= decimalBase * decimalBase) {
            addDigit(value / (decimalBase * decimalBase));
        }
        if (value >= decimalBase) {
            addDigit(value / decimalBase % decimalBase);
        }
        addDigit(value % decimalBase);
    }

    // The text written since `start`, as a fallback.
    constexpr NameText since(size_t start) const
    {
        return {start, length - start, false};
    }

    constexpr NameText numbered(std::string_view prefix, size_t number)
    {
        size_t start = length;
        add(prefix);
        addDecimal(number);
        return since(start);
    }

    constexpr NameText unknown(int place, size_t code)
    {
        size_t start = length;
        add(unknownWord);
        addDecimal(static_cast<size_t>(place));
        add(" ");
        addDigit(code / hexBase);
        addDigit(code % hexBase);
        add(unknownWordEnd);
        return since(start);
    }
};

// Where each fallback lies in Fallbacks::chars.
struct FallbackTexts {
    NameTexts variables{};
    NameTexts objects{};
    NameTexts actions{};
    NameTexts firstWords{};
    NameTexts secondWords{};
};

constexpr FallbackTexts writeFallbacks(FallbackWriter& writer)
{
    FallbackTexts spans;
    for (size_t number = 0; number < numberedNames; ++number) {
        spans.variables[number] = writer.numbered(variablePrefix, number);
        spans.objects[number] = writer.numbered(objectPrefix, number);
        spans.actions[number] = writer.numbered(actionPrefix, number);
        spans.firstWords[number] = writer.unknown(firstWordPlace, number);
        spans.secondWords[number] = writer.unknown(secondWordPlace, number);
    }
    return spans;
}

constexpr size_t fallbacksLength()
{
    FallbackWriter sizer;
    writeFallbacks(sizer);
    return sizer.length;
}

// The numbered fallbacks of every table, one after the other in one
// constant made when the program is compiled, with padding after the last:
// "v0" ... "v255", "o0" ... "o255", "undefinedop0" ... "undefinedop255",
// "(unknown 2 00h)" ... "(unknown 2 ffh)" and the same with 3.
struct Fallbacks {
    std::array<char, fallbacksLength() + paddedWidth> chars{};
    FallbackTexts spans;
};

constexpr Fallbacks makeFallbacks()
{
    Fallbacks fallbacks;
    FallbackWriter writer{fallbacks.chars.data()};
    fallbacks.spans = writeFallbacks(writer);
    return fallbacks;
}

constexpr Fallbacks fallbacks = makeFallbacks();

// A text the definitions or the vocabulary gave, copied to the end of `texts`.
NameText given(std::string& texts, const std::string& text)
{
    NameText name{texts.size(), text.size(), true};
    texts += text;
    return name;
}

}  // namespace

PrintedNames printedNames(const NameTables& names, const WordTable& words)
{
    const FallbackTexts& numbered = fallbacks.spans;
    PrintedNames printed{.texts = {},
                         .fallbacks = fallbacks.chars.data(),
                         .variables = numbered.variables,
                         .objects = numbered.objects,
                         .actions = numbered.actions,
                         .firstWords = numbered.firstWords,
                         .secondWords = numbered.secondWords};
    std::string& texts = printed.texts;
    for (size_t number = 0; number < numberedNames; ++number) {
        if (const auto& variable = names.varNames[number]) {
            printed.variables[number] = given(texts, *variable);
        }
        if (const auto& object = names.objectNames[number]) {
            printed.objects[number] = given(texts, *object);
        }
        if (const auto& action = names.actions[number].name) {
            printed.actions[number] = given(texts, *action);
        }
        if (const WordEntry* entry = findWord(words, static_cast<uint8_t>(number))) {
            printed.firstWords[number] = printed.secondWords[number] = given(texts, entry->text);
        }
    }
    texts.append(paddedWidth, '\0');
    return printed;
}
