/*
 * Tests the complete extraction in memory: extractImage finds the dictionary, restores it if it is
 * stored rotated, writes WORDS.BIN, and only then locates and walks the resource directory. That
 * order shows in the results, since a missing dictionary or a failed WORDS.BIN leaves no files,
 * while an image too short for its directory still yields the words. The later tests let the
 * dictionary overlap a view or the directory's test bytes, where the walk must see the restored
 * bytes and not the stored ones.
 */
#include "extractor/extract.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/extractor/memory_files.h"
#include "sample/image_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

const std::vector<Word> someWords = {{"look", 1, 0, 10}, {"get", 0, 2, 20}};

Bytes wordsFile(const std::vector<Word>& words)
{
    Bytes bytes = dictionaryBytes(words);
    bytes.resize(bytes.size() - 2);  // WORDS.BIN holds no terminator
    return bytes;
}

TEST(ExtractImage, WritesWordsThenResourcesAndNothingElse)
{
    // Both forms must give the same files, so whether the dictionary was rotated leaves no trace
    // in the output.
    for (WordsForm form : {WordsForm::Plain, WordsForm::Rotated}) {
        ImageBuilder disk;
        disk.placeDictionary(0x600, someWords, form);
        disk.placeRoom(5, Place{20}, RoomParts{{1}, {0xFF}, {0xFF}, {0}}, Bytes{0xFF});
        Bytes image = disk.bytes();
        MemoryFiles files;
        ExtractResult result = extractImage("disk.img", DiskImage{image}, files.sink());
        EXPECT_EQ(result.outcome, WalkOutcome::Complete);
        EXPECT_EQ(exitStatus(result.outcome), 0);
        EXPECT_EQ(result.messages, "");
        EXPECT_EQ(files.names(), (std::vector<std::string>{"WORDS.BIN", "RM.5", "PIC.5"}));
        EXPECT_EQ(files.file("WORDS.BIN"), wordsFile(someWords));
    }
}

TEST(ExtractImage, NoDictionaryWritesNothing)
{
    // The lengths cover an empty image, a few bytes, and an image large enough for a directory.
    // The message is the same for all three, because the dictionary is looked for before the
    // directory's length matters.
    for (size_t length : {0, 4, 0x1800}) {
        Bytes image(length, 0);
        MemoryFiles files;
        ExtractResult result = extractImage("disk.img", DiskImage{image}, files.sink());
        EXPECT_EQ(result.outcome, WalkOutcome::Failed);
        EXPECT_EQ(exitStatus(result.outcome), 1);
        EXPECT_EQ(result.messages, "Cannot find dictionary data.\n");
        EXPECT_TRUE(files.written.empty());
    }
}

TEST(ExtractImage, WordsFileThatCannotBeWrittenStopsTheRun)
{
    ImageBuilder disk;
    disk.placeDictionary(0x600, someWords, WordsForm::Plain);
    disk.placeView(128, Place{40, 0, 1}, Bytes{1});
    Bytes image = disk.bytes();
    MemoryFiles files;
    // The view placed above would be written without trouble, so an empty list of files shows that
    // the walk was not begun.
    files.failAt = "WORDS.BIN";
    files.failError = EACCES;
    ExtractResult result = extractImage("disk.img", DiskImage{image}, files.sink());
    EXPECT_EQ(result.outcome, WalkOutcome::Failed);
    EXPECT_EQ(result.messages, "WORDS.BIN: Permission denied\n");
    EXPECT_TRUE(files.written.empty());
}

TEST(ExtractImage, ImageTooShortForTheDirectoryStillGivesWords)
{
    // The image is nothing but the dictionary, 22 bytes, with its terminator.
    Bytes image = dictionaryBytes(someWords);
    MemoryFiles files;
    ExtractResult result = extractImage("tiny.img", DiskImage{image}, files.sink());
    EXPECT_EQ(result.outcome, WalkOutcome::Failed);
    EXPECT_EQ(result.messages, "tiny.img: image of 22 bytes is too short to hold the resource directory: "
                               "expected at least 5376 bytes\n");
    EXPECT_EQ(files.names(), std::vector<std::string>{"WORDS.BIN"});
    EXPECT_EQ(files.file("WORDS.BIN"), wordsFile(someWords));
}

TEST(ExtractImage, ResourceOverTheDictionaryGetsTheRestoredBytes)
{
    // A view whose extent holds a rotated dictionary (terminator included)
    // and stored bytes behind it.
    const Bytes behind = {0x90, 0xBD, 0x33};
    ImageBuilder disk;
    disk.placeDictionary(40 * 512, someWords, WordsForm::Rotated);
    // Built a second time only for its size, which tells where the bytes behind the dictionary go.
    const Bytes stored = rotatedRight(dictionaryBytes(someWords));
    disk.put(40 * 512 + stored.size(), behind);
    disk.setEntry(128, EntryFields{0, 1, 40});
    Bytes image = disk.bytes();
    MemoryFiles files;
    extractImage("disk.img", DiskImage{image}, files.sink());

    Bytes expected = wordsFile(someWords);
    expected.push_back(0x7B);  // restored: the terminator's first byte
    expected.push_back(0x00);  // as stored, never restored
    expected.insert(expected.end(), behind.begin(), behind.end());
    // The extent is one sector: 20 bytes of words, 2 of terminator, 3 stored bytes, and zeros up
    // to 512.
    expected.resize(512, 0);
    EXPECT_EQ(files.file("VIEW.0"), expected);
}

TEST(ExtractImage, RestoredTestBytesChooseTheDirectory)
{
    // A rotated dictionary over 0x14FE and 0x14FF whose first word's text
    // lands on the two test bytes. As stored they say "high" (15 15 or
    // 7B 7B); restored (2A 2A or F6 F6) they say "low", and the walk
    // reads the restored bytes.
    for (const char* testBytes : {"**", "\xF6\xF6"}) {
        const std::vector<Word> words = {{testBytes, 1, 0, 10}};
        ImageBuilder disk(diskImageSize, DirectoryPlace::Low);
        disk.placeView(200, Place{60, 0, 1}, Bytes{1, 2, 3});
        // The first word's text follows the marker directly, so starting one marker length before
        // 0x14FE puts its two characters on the test bytes. This must come after the builder has
        // set up the low directory, because it replaces the test bytes already there.
        disk.put(0x14FE - plainMarker.size(), rotatedRight(dictionaryBytes(words)));
        Bytes image = disk.bytes();
        // Guards the premise of the test: if the stored bytes already said low, finding VIEW.72
        // would prove nothing about restoring.
        ASSERT_EQ(findDirectory(image), size_t{0x1400}) << testBytes << ": as stored, the test bytes say high";
        MemoryFiles files;
        ExtractResult result = extractImage("disk.img", DiskImage{image}, files.sink());
        EXPECT_EQ(result.messages, "") << testBytes;
        EXPECT_EQ(files.names(), (std::vector<std::string>{"WORDS.BIN", "VIEW.72"})) << testBytes;
        EXPECT_EQ(files.file("WORDS.BIN"), wordsFile(words)) << testBytes;
    }
}

TEST(ExtractImage, RotatedDictionaryWithoutTerminatorIsRestoredToTheImageEnd)
{
    // The dictionary, cut before its terminator, sits at the very end of
    // the image, inside a view's extent.
    const size_t imageLength = 50 * 512;
    Bytes dictionary = rotatedRight(dictionaryBytes(someWords));
    dictionary.resize(dictionary.size() - 2);
    // 25600 - 20 = 25580, which is sector 49 at byte offset 492. One sector from there leaves
    // exactly 20 bytes, so the view's extent is the dictionary and nothing else.
    const size_t at = imageLength - dictionary.size();
    ImageBuilder disk(imageLength);
    disk.put(at, dictionary);
    disk.setEntry(128, EntryFields{static_cast<uint16_t>(at % 512), 1, static_cast<uint16_t>(at / 512)});
    Bytes image = disk.bytes();
    MemoryFiles files;
    ExtractResult result = extractImage("disk.img", DiskImage{image}, files.sink());
    // Reaching the end of the image without a terminator is not treated as damage.
    EXPECT_EQ(result.outcome, WalkOutcome::Complete);
    EXPECT_EQ(files.file("WORDS.BIN"), wordsFile(someWords));
    EXPECT_EQ(files.file("VIEW.0"), wordsFile(someWords));
}

}  // namespace
