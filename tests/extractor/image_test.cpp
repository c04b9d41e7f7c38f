/*
 * Checks how a dictionary is found in a disk image and brought back to true form. Byte search and
 * bit rotation are tested alone, then the marker search that tells a plain dictionary from a
 * rotated one, then the restore, which rewrites the image in place and returns a view into it. The
 * last test chains the two, since the marker found tells the restore where to start and which form
 * to expect.
 */
#include "extractor/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "sample/image_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct FindCase {
    const char* name;
    Bytes haystack;
    Bytes needle;
    std::optional<size_t> expected;
};

TEST(FindBytes, FindsTheFirstOccurrence)
{
    // With needle 1 1 2 in 1 1 1 2, the attempt at offset 0 fails on its third byte and the match
    // at 1 overlaps it, so the search may not skip bytes it has already compared.
    const FindCase cases[] = {
        {"empty needle matches at start", {7, 8}, {}, 0},
        {"empty needle in empty haystack", {}, {}, 0},
        {"needle longer than haystack", {1, 2}, {1, 2, 3}, std::nullopt},
        {"whole haystack", {1, 2, 3}, {1, 2, 3}, 0},
        {"at the very end", {9, 9, 1, 2}, {1, 2}, 2},
        {"lowest of two", {1, 2, 0, 1, 2}, {1, 2}, 0},
        {"first byte matches but rest does not", {1, 3, 1, 2}, {1, 2}, 2},
        {"overlapping candidates", {1, 1, 1, 2}, {1, 1, 2}, 1},
        {"absent", {1, 2, 3}, {2, 4}, std::nullopt},
        {"cut at the end", {5, 5, 1}, {1, 2}, std::nullopt},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(findBytes(c.haystack, c.needle), c.expected) << c.name;
    }
}

TEST(RotateByteLeft, RotatesByTheCount)
{
    struct Case {
        uint8_t value;
        unsigned count;
        uint8_t expected;
    };
    // Bits pushed out at the top come back at the bottom: 0x90 by 1 is 0x20 plus the lost top bit,
    // 0x21. A count of 0 changes nothing.
    const Case cases[] = {
        {0x90, 1, 0x21}, {0xBD, 1, 0x7B}, {0x7B, 1, 0xF6}, {0x81, 0, 0x81},
        {0x81, 7, 0xC0}, {0x01, 4, 0x10}, {0xF0, 4, 0x0F}, {0x00, 3, 0x00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rotateByteLeft(c.value, c.count), c.expected) << int{c.value} << " by " << c.count;
    }
}

// Modulo 8, counts of 8 and 40 would both mean no turn at all, yet the call must end the process
// rather than reduce them. EXPECT_DEATH runs each call in a child process and matches the text
// against its stderr.
TEST(RotateByteLeftDeathTest, CountAboveSevenIsStopped)
{
    EXPECT_DEATH(rotateByteLeft(0x12, 8), "rotate by type width or more");
    EXPECT_DEATH(rotateByteLeft(0x12, 40), "rotate by type width or more");
}

TEST(DictionaryMarker, RotatedMarkerIsPlainMarkerRotatedRight)
{
    Bytes plain(plainMarker.begin(), plainMarker.end());
    // Keeps the two constants in step: 0x21 turned right by one bit is 0x90, so a change to one
    // marker needs the matching change in the other.
    EXPECT_EQ(rotatedRight(plain), Bytes(rotatedMarker.begin(), rotatedMarker.end()));
}

// When start is empty, form is not compared.
struct MarkerCase {
    const char* name;
    Bytes image;
    std::optional<size_t> start;
    DictionaryForm form;
};

TEST(DictionaryMarker, RotatedTakesPrecedenceAndLowestWins)
{
    const Bytes p(plainMarker.begin(), plainMarker.end());
    const Bytes r(rotatedMarker.begin(), rotatedMarker.end());
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) {
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    };
    // Both markers are five bytes long, which gives the offsets: five plain bytes and a zero put
    // the later rotated marker at 6, and it still beats the plain one at 0. The lowest offset
    // decides only between markers of the same form.
    const MarkerCase cases[] = {
        {"plain alone", join({{0, 0}, p}), 2, DictionaryForm::Plain},
        {"rotated alone", join({{0}, r}), 1, DictionaryForm::Rotated},
        {"plain earlier, rotated later", join({p, {0}, r}), 6, DictionaryForm::Rotated},
        {"two plain", join({{1}, p, p}), 1, DictionaryForm::Plain},
        {"two rotated around a plain", join({r, p, r}), 0, DictionaryForm::Rotated},
        {"marker ends the image", join({{1, 2, 3}, r}), 3, DictionaryForm::Rotated},
        {"four bytes of a marker", {0x21, 0x00, 0x01, 0x03}, std::nullopt, DictionaryForm::Plain},
        {"empty image", {}, std::nullopt, DictionaryForm::Plain},
    };
    for (const MarkerCase& c : cases) {
        std::optional<DictionaryMarker> found = findDictionaryMarker(c.image);
        // Stops the test on a mismatch, so past this line both values are set or both are empty,
        // and *c.start can be read.
        ASSERT_EQ(found.has_value(), c.start.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(found->start, *c.start) << c.name;
            EXPECT_EQ(found->form, c.form) << c.name;
        }
    }
}

struct RestoreCase {
    const char* name;
    Bytes image;  // as stored; the marker is at offset 1
    DictionaryForm form;
    Bytes words;         // what WORDS.BIN gets
    Bytes imageAfter;    // the buffer after the restore
};

TEST(RestoreDictionary, EndsBeforeTheTerminatorAndLeavesItsTraces)
{
    // In the first case 90 00 80 81 01 become 21 00 01 03 02. BD with 00 behind it then ends the
    // words, but has itself been turned to 7B in the buffer, while the 90 after the pair stays as
    // stored.
    const RestoreCase cases[] = {
        {"rotated, BD 00 ends it",
         {0x55, 0x90, 0x00, 0x80, 0x81, 0x01, 0xBD, 0x00, 0x90},
         DictionaryForm::Rotated,
         {0x21, 0x00, 0x01, 0x03, 0x02},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x00, 0x90}},
        {"rotated, stored 7B 00 restores to F6 and goes on",
         {0x55, 0x90, 0x00, 0x80, 0x81, 0x01, 0x7B, 0x00, 0xBD, 0x00},
         DictionaryForm::Rotated,
         {0x21, 0x00, 0x01, 0x03, 0x02, 0xF6, 0x00},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0xF6, 0x00, 0x7B, 0x00}},
        {"rotated, follower tested as stored: BD 80 restores to 7B 01 and goes on",
         {0x55, 0x90, 0x00, 0x80, 0x81, 0x01, 0xBD, 0x80},
         DictionaryForm::Rotated,
         {0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x01},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x01}},
        {"rotated, no terminator: restored to the end",
         {0x55, 0x90, 0x00, 0x80, 0x81, 0x01, 0xC8},
         DictionaryForm::Rotated,
         {0x21, 0x00, 0x01, 0x03, 0x02, 0x91},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x91}},
        {"rotated, BD as the last byte ends nothing",
         {0x55, 0x90, 0x00, 0x80, 0x81, 0x01, 0xBD},
         DictionaryForm::Rotated,
         {0x21, 0x00, 0x01, 0x03, 0x02, 0x7B},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B}},
        {"plain, 7B 00 ends it",
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x00, 0x33},
         DictionaryForm::Plain,
         {0x21, 0x00, 0x01, 0x03, 0x02},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x00, 0x33}},
        {"plain, 7B then not 00 goes on",
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x01, 0x7B, 0x00},
         DictionaryForm::Plain,
         {0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x01},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B, 0x01, 0x7B, 0x00}},
        {"plain, 7B as the last byte ends nothing",
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B},
         DictionaryForm::Plain,
         {0x21, 0x00, 0x01, 0x03, 0x02, 0x7B},
         {0x55, 0x21, 0x00, 0x01, 0x03, 0x02, 0x7B}},
    };
    for (const RestoreCase& c : cases) {
        // The restore writes into its buffer, so each case works on a copy, which must outlive the
        // returned view.
        Bytes image = c.image;
        std::span<const uint8_t> words = restoreDictionary(DiskImage{image}, DictionaryMarker{1, c.form});
        EXPECT_EQ(Bytes(words.begin(), words.end()), c.words) << c.name;
        EXPECT_EQ(image, c.imageAfter) << c.name;
        EXPECT_EQ(words.data(), image.data() + 1) << c.name << ": a view into the buffer";
    }
}

TEST(RestoreDictionary, BuiltDictionaryComesBackInTrueForm)
{
    // The 0x7B in the last word must not pass for the end of the dictionary, as the whole list is
    // expected back.
    const std::vector<Word> words = {{"look", 1, 0, 10}, {"get", 0, 2, 20}, {"go", 0x7B, 0x01, 30}};
    Bytes expected = dictionaryBytes(words);
    expected.resize(expected.size() - 2);  // no terminator
    for (WordsForm form : {WordsForm::Plain, WordsForm::Rotated}) {
        ImageBuilder disk(0x1800);
        disk.placeDictionary(0x900, words, form);
        Bytes image = disk.bytes();
        std::optional<DictionaryMarker> marker = findDictionaryMarker(image);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->start, 0x900u);
        std::span<const uint8_t> restored = restoreDictionary(DiskImage{image}, *marker);
        EXPECT_EQ(Bytes(restored.begin(), restored.end()), expected);
    }
}

}  // namespace
