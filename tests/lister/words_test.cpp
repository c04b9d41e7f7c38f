/*
 * Checks how the bytes of a word file become a word table, and which text a said test then prints
 * for a word code. Small helpers build the file bytes, loadWords turns them into entries behind a
 * built-in "anyword", and a cut-off end is reported through a string. Lookups are checked through
 * the printed text, so they pass through the loaded table, the printed names and the listing
 * writer together.
 */
#include "lister/words.h"

#include <gtest/gtest.h>

#include "lister/printed_names.h"
#include "tests/lister/lister_fixture.h"

namespace {

// What a said test prints for the word `code` at `place`.
std::string printedWord(const WordTable& words, int place, uint8_t code)
{
    ListingOut out;
    ListingWriter writer = startWriting(out);
    // The temporary tables live until printWord returns. The text is read only after stopWriting
    // has finished the output.
    printWord(writer, printedNames(NameTables{}, words), place, code);
    stopWriting(writer);
    return out.text;
}

// An entry takes four bytes more than its text, the code coming last; entry("a", 1, 0, 3) is 5
// bytes long.
Bytes entry(const std::string& text, uint8_t info1, uint8_t info2, uint8_t code)
{
    Bytes bytes(text.begin(), text.end());
    bytes.insert(bytes.end(), {0, info1, info2, code});
    return bytes;
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(LoadWords, KeepsEntriesInFileOrderAfterAnyword)
{
    std::string problems;
    WordTable words = loadWords(join({entry("!", 1, 3, 2), entry("", 4, 5, 6), entry("look", 7, 8, 9)}),
                                problems);
    EXPECT_EQ(problems, "");
    // Stops the test here on a wrong count, since the loop below indexes four entries.
    ASSERT_EQ(words.entries.size(), 4u);
    const WordEntry expected[] = {
        {"anyword", 1, 0, 250}, {"!", 1, 3, 2}, {"", 4, 5, 6}, {"look", 7, 8, 9}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(words.entries[i].text, expected[i].text);
        EXPECT_EQ(words.entries[i].info1, expected[i].info1);
        EXPECT_EQ(words.entries[i].info2, expected[i].info2);
        EXPECT_EQ(words.entries[i].code, expected[i].code);
    }
}

// The counts include "anyword", so an empty file gives 1. The reported byte is where the cut entry
// starts, not where the data ends: after the 5-byte entry for "a" it is 5.
TEST(LoadWords, DropsALastEntryCutShort)
{
    struct Case {
        const char* name;
        Bytes file;
        size_t entries;
        std::string problems;
    };
    const Case cases[] = {
        {"empty_file", {}, 1, ""},
        {"text_without_zero", join({entry("a", 1, 0, 3), {'d', 'o'}}), 2,
         "WORDS.BIN: the last entry, at byte 5, is cut short and is left out\n"},
        {"code_missing", join({entry("a", 1, 0, 3), {'d', 0, 1, 0}}), 2,
         "WORDS.BIN: the last entry, at byte 5, is cut short and is left out\n"},
        {"zero_byte_last", Bytes{'x', 0}, 1,
         "WORDS.BIN: the last entry, at byte 0, is cut short and is left out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problems;
        WordTable words = loadWords(c.file, problems);
        EXPECT_EQ(words.entries.size(), c.entries);
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(LoadWords, HoldsMoreThan511Entries)
{
    Bytes file;
    for (int i = 0; i < 600; ++i) {
        // Only the last entry has code 77, so finding "w599" proves that the search reaches the
        // end of the table. The other 599 share code 1, for which the first, "w0", must win.
        Bytes one = entry("w" + std::to_string(i), 0, 0, static_cast<uint8_t>(i < 599 ? 1 : 77));
        file.insert(file.end(), one.begin(), one.end());
    }
    std::string problems;
    WordTable words = loadWords(file, problems);
    EXPECT_EQ(words.entries.size(), 601u);
    EXPECT_EQ(printedWord(words, 2, 77), "w599");
    EXPECT_EQ(printedWord(words, 2, 1), "w0");
}

TEST(LookupWord, FirstMatchOrFallback)
{
    std::string problems;
    // "every" reuses the code of "anyword", and "see" that of "look", so both must lose to the
    // earlier entry.
    WordTable words = loadWords(join({entry("every", 1, 0, 250), entry("look", 1, 0, 7),
                                      entry("see", 1, 0, 7), entry("", 1, 0, 9)}),
                                problems);
    struct Case {
        int place;
        uint8_t code;
        const char* text;
    };
    const Case cases[] = {
        {2, 250, "anyword"},          // the built-in entry comes first
        {2, 7, "look"},               // the earlier synonym wins
        {3, 9, ""},                   // an empty text is a word too
        {2, 10, "(unknown 2 0ah)"},   // lowercase, two digits
        {3, 5, "(unknown 3 05h)"},
        {2, 0x41, "(unknown 2 41h)"},
        {3, 0xc8, "(unknown 3 c8h)"},
        {3, 255, "(unknown 3 ffh)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(printedWord(words, c.place, c.code), c.text);
    }
}

}  // namespace
