#include "assembler/listing_names.h"

#include <vector>

#include "lister/printed_names.h"

namespace {

// The texts the lister prints, one for each number, then the numbered
// forms of every number (the same texts where no name was given).
std::vector<NameSpelling> printedThenNumbered(const PrintedNames& printed, const NameTexts& texts,
                                              const PrintedNames& numbered, const NameTexts& numberedTexts)
{
    std::vector<NameSpelling> spellings;
    for (size_t number = 0; number < numberedNames; ++number) {
        spellings.push_back({textOf(printed, texts[number]), static_cast<uint8_t>(number), true});
    }
    for (size_t number = 0; number < numberedNames; ++number) {
        spellings.push_back({textOf(numbered, numberedTexts[number]), static_cast<uint8_t>(number), false});
    }
    return spellings;
}

// A said test's word: as printed, by its numbered form in either place,
// and by any of its synonyms.
NameIndex wordIndex(const PrintedNames& printed, const NameTexts& texts, const PrintedNames& numbered,
                    const NameTexts& numberedTexts, const NameTexts& otherPlace, const WordTable& words)
{
    std::vector<NameSpelling> spellings = printedThenNumbered(printed, texts, numbered, numberedTexts);
    for (size_t code = 0; code < numberedNames; ++code) {
        spellings.push_back({textOf(numbered, otherPlace[code]), static_cast<uint8_t>(code), false});
    }
    for (const WordEntry& entry : words.entries) {
        spellings.push_back({entry.text, entry.code, false});
    }
    return makeNameIndex(spellings);
}

}  // namespace

ListingNames listingNames(const NameTables& names, const WordTable& words)
{
    const PrintedNames printed = printedNames(names, words);
    // With no names and no words, every text is a numbered form.
    const NameTables noNames;
    const WordTable noWords;
    const PrintedNames numbered = printedNames(noNames, noWords);
    return {
        makeNameIndex(printedThenNumbered(printed, printed.variables, numbered, numbered.variables)),
        makeNameIndex(printedThenNumbered(printed, printed.objects, numbered, numbered.objects)),
        makeNameIndex(printedThenNumbered(printed, printed.actions, numbered, numbered.actions)),
        wordIndex(printed, printed.firstWords, numbered, numbered.firstWords, numbered.secondWords, words),
        wordIndex(printed, printed.secondWords, numbered, numbered.secondWords, numbered.firstWords, words),
    };
}
