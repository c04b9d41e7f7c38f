/*
 * Exercises the reading of a disk image's resource directory from single bits up to the whole
 * walk: entries are decoded and encoded, the directory is located and read, file names are derived
 * from entry numbers, and walkDirectory then turns images into files. A typical walk test fills an
 * image with ImageBuilder, may cut it short, and compares the outcome, the message text and the
 * files gathered by MemoryFiles. The expected numbers rest on one geometry: sectors of 512 bytes,
 * 256 entries of four bytes, and data that starts at the start sector times 512 plus the byte
 * offset. An extent ends on a sector boundary, so a byte offset shortens it.
 */
#include "extractor/directory.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <vector>

#include "tests/extractor/memory_files.h"
#include "sample/image_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Entry = std::array<uint8_t, 4>;

// The byte offset is byte 0 plus the top bit of byte 1 as its ninth bit. The sector count takes
// the low six bits of byte 1 and the high four of byte 2, and the start sector the low two bits of
// byte 2 above byte 3. For 20 80 31 05 that gives 256 + 32 = 288, 0 * 16 + 3 = 3 and 1 * 256 + 5 =
// 261.
TEST(DirectoryEntry, DecodesTheBitPackedFields)
{
    struct Case {
        Entry bytes;
        // The braced values run in the order byte offset, sector count, start sector, which is not
        // the order a reader might expect from a disk address.
        DirectoryEntry expected;
    };
    // Bit 0x40 of byte 1 and bits 0x0C of byte 2 belong to no field, so the second row must decode
    // like the first. The later rows isolate single bits at the seams between bytes: 0x20 in byte
    // 1 alone is 32 * 16 = 512 sectors, and 0x02 in byte 2 alone adds 512 to the start sector.
    const Case cases[] = {
        {{0x20, 0x80, 0x31, 0x05}, {288, 3, 261}},
        {{0x20, 0xC0, 0x3D, 0x05}, {288, 3, 261}},  // the ignored bits set
        {{0xFF, 0xBF, 0xF3, 0xFF}, {511, 1023, 1023}},
        {{0xFF, 0x7F, 0xFF, 0xFF}, {255, 1023, 1023}},
        {{0x00, 0x00, 0x10, 0x00}, {0, 1, 0}},
        {{0x00, 0x20, 0x00, 0x00}, {0, 512, 0}},
        {{0x00, 0x00, 0x02, 0x01}, {0, 0, 513}},
        {{0x2A, 0x2A, 0x2A, 0x00}, {42, 674, 512}},
    };
    for (const Case& c : cases) {
        DirectoryEntry entry = decodeEntry(c.bytes);
        // Each failure message shows the two bytes the field is spread over. The conversion to int
        // matters because a uint8_t would be streamed as a character.
        EXPECT_EQ(entry.byteOffset, c.expected.byteOffset) << int{c.bytes[0]} << " " << int{c.bytes[1]};
        EXPECT_EQ(entry.sectorCount, c.expected.sectorCount) << int{c.bytes[1]} << " " << int{c.bytes[2]};
        EXPECT_EQ(entry.startSector, c.expected.startSector) << int{c.bytes[2]} << " " << int{c.bytes[3]};
    }
}

// The data starts at 133920, and the byte offset is taken off the three sectors, leaving 1248
// bytes up to 135168, the start of sector 264.
TEST(DirectoryEntry, ExtentOfTheWorkedExample)
{
    DirectoryEntry entry = decodeEntry(Entry{0x20, 0x80, 0x31, 0x05});
    EXPECT_EQ(entry.dataStart(), 261u * 512 + 288);
    EXPECT_EQ(entry.extentLength(), 3u * 512 - 288);
    EXPECT_EQ(entry.extentEnd(), 264u * 512);
    // Plain subtraction would give 0 - 288, which wraps to a huge length in unsigned arithmetic.
    // The length has to stop at zero instead.
    EXPECT_EQ(decodeEntry(Entry{0x20, 0x80, 0x00, 0x05}).extentLength(), 0u);  // 0 sectors, offset 288
}

TEST(DirectoryEntry, BuilderEncodingDecodesToItsFields)
{
    // The literal bytes pin the builder's encoder on their own. Without them, an error shared by
    // encoder and decoder would cancel out in the round trips below.
    EXPECT_EQ(encodeEntry({288, 3, 261}), (Entry{0x20, 0x80, 0x31, 0x05}));
    const EntryFields fields[] = {{0, 0, 0}, {511, 1023, 1023}, {256, 17, 300}, {1, 512, 2}};
    for (const EntryFields& f : fields) {
        // Three bits are ignored, so 0 to 7 covers each combination of them.
        for (unsigned ignored = 0; ignored < 8; ++ignored) {
            DirectoryEntry entry = decodeEntry(encodeEntry(f, ignored));
            EXPECT_EQ(entry.byteOffset, f.byteOffset);
            EXPECT_EQ(entry.sectorCount, f.sectorCount);
            EXPECT_EQ(entry.startSector, f.startSector);
        }
    }
}

// Rewriting an entry may change only the three fields. The ignored bits come from the old entry,
// so an entry that is decoded and written back with the same fields keeps its stored bytes.
TEST(DirectoryEntry, EncodingKeepsTheIgnoredBitsOfTheEntryItReplaces)
{
    EXPECT_EQ(encodeDirectoryEntry({288, 3, 261}, Entry{0, 0, 0, 0}), (Entry{0x20, 0x80, 0x31, 0x05}));
    // An old entry of all ones must contribute just its ignored bits: 0x80 becomes 0xC0 and 0x31
    // becomes 0x3D, while the field bits come from the new values.
    EXPECT_EQ(encodeDirectoryEntry({288, 3, 261}, Entry{0xFF, 0xFF, 0xFF, 0xFF}), (Entry{0x20, 0xC0, 0x3D, 0x05}));
    const DirectoryEntry fields[] = {{0, 0, 0}, {511, 1023, 1023}, {256, 17, 300}, {1, 512, 2}};
    for (const DirectoryEntry& f : fields) {
        for (unsigned ignored = 0; ignored < 8; ++ignored) {
            // The old fields 7, 9 and 11 differ from the new ones, so any old field bit that leaks
            // into the result breaks the comparison.
            const Entry old = encodeEntry({7, 9, 11}, ignored);
            const Entry encoded = encodeDirectoryEntry(f, old);
            EXPECT_EQ(encoded, encodeEntry({f.byteOffset, f.sectorCount, f.startSector}, ignored));
            const DirectoryEntry back = decodeEntry(encoded);
            EXPECT_EQ(back.byteOffset, f.byteOffset);
            EXPECT_EQ(back.sectorCount, f.sectorCount);
            EXPECT_EQ(back.startSector, f.startSector);
        }
    }
}

// All four bytes must agree on the same filler. One differing byte at either end makes the entry a
// real one, even when the other three look empty.
TEST(DirectoryEntry, OnlyAllStarsOrAllZerosIsEmpty)
{
    EXPECT_TRUE(isEmptyEntry(Entry{0x2A, 0x2A, 0x2A, 0x2A}));
    EXPECT_TRUE(isEmptyEntry(Entry{0x00, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(isEmptyEntry(Entry{0x2A, 0x2A, 0x2A, 0x00}));
    EXPECT_FALSE(isEmptyEntry(Entry{0x00, 0x2A, 0x2A, 0x2A}));
    EXPECT_FALSE(isEmptyEntry(Entry{0x00, 0x00, 0x00, 0x01}));
}

// The directory is at 0x500 only when both test bytes are 2A or both are F6. A mixed pair such as
// 2A F6, or an equal pair of another value, selects 0x1400.
TEST(FindDirectory, TwoTestBytesChooseThePlace)
{
    struct Case {
        uint8_t first;
        uint8_t second;
        size_t expected;
    };
    const Case cases[] = {
        {0x2A, 0x2A, 0x500}, {0xF6, 0xF6, 0x500}, {0x2A, 0xF6, 0x1400},
        {0xF6, 0x2A, 0x1400}, {0x00, 0x00, 0x1400}, {0x2A, 0x00, 0x1400},
    };
    for (const Case& c : cases) {
        // 0x1800 is the smallest image that holds the high directory, 0x1400 plus 256 entries of
        // four bytes, so either place can be returned.
        Bytes image(0x1800, 0);
        image[0x14FE] = c.first;
        image[0x14FF] = c.second;
        EXPECT_EQ(findDirectory(image), c.expected) << int{c.first} << " " << int{c.second};
    }
}

// The length needed depends on the place chosen: the test bytes end at 0x1500, and the high
// directory needs 0x1800. The low directory ends at 0x900, well before the test bytes, so reading
// those is what sets its minimum.
TEST(FindDirectory, ImageTooShortForTestBytesOrDirectory)
{
    Bytes lowPlace(0x1500, 0x2A);  // ends right after the test bytes; directory at 0x500 fits
    EXPECT_EQ(findDirectory(lowPlace), size_t{0x500});
    // One byte shorter, and the second test byte at 0x14FF is gone. No place can be chosen,
    // although the low directory itself would fit.
    Bytes noTestBytes(0x14FF, 0x2A);
    EXPECT_EQ(findDirectory(noTestBytes), std::nullopt);
    // Zero test bytes select the high place, whose last entry then lacks its final byte.
    Bytes highCut(0x17FF, 0);
    EXPECT_EQ(findDirectory(highCut), std::nullopt);
    Bytes highWhole(0x1800, 0);
    EXPECT_EQ(findDirectory(highWhole), size_t{0x1400});
}

// Each slot keeps its four bytes as stored beside the decoded fields and the empty flag, so
// nothing is lost for bits that decoding drops.
TEST(ReadDirectory, EveryEntryAsStoredAndDecoded)
{
    for (DirectoryPlace place : {DirectoryPlace::High, DirectoryPlace::Low}) {
        ImageBuilder disk(0x1800, place);
        disk.setEntryBytes(0, {0x2A, 0x2A, 0x2A, 0x2A});
        // The last argument sets the ignored bits to 5. They must survive in the slot's bytes
        // while the fields decode as usual.
        disk.setEntry(5, {288, 3, 261}, 5);
        // Three stars and a zero are not an empty entry. The last slot therefore has to be
        // decoded, and its start sector is 2 * 256 + 0 = 512.
        disk.setEntryBytes(255, {0x2A, 0x2A, 0x2A, 0x00});
        std::optional<ResourceDirectory> directory = readDirectory(disk.bytes());
        ASSERT_TRUE(directory);
        EXPECT_EQ(directory->start, disk.directoryStart());
        EXPECT_TRUE(directory->slots[0].empty);
        EXPECT_TRUE(directory->slots[1].empty);
        EXPECT_EQ(directory->slots[1].bytes, (Entry{0, 0, 0, 0}));
        EXPECT_FALSE(directory->slots[5].empty);
        EXPECT_EQ(directory->slots[5].bytes, encodeEntry({288, 3, 261}, 5));
        EXPECT_EQ(directory->slots[5].entry.dataStart(), 261u * 512 + 288);
        EXPECT_FALSE(directory->slots[255].empty);
        EXPECT_EQ(directory->slots[255].entry.startSector, 512);
    }
    EXPECT_EQ(readDirectory(Bytes(0x17FF, 0)), std::nullopt);
}

// The comparison is strict: a data start equal to the image length does not count as beyond. The
// walk relies on this to report such an entry, where an entry further out is passed over in
// silence.
TEST(ReadDirectory, BeyondTheImageIsPastItsLastByte)
{
    const DirectoryEntry entry{10, 1, 2};  // data start 1034
    EXPECT_FALSE(liesBeyondImage(entry, 1035));
    EXPECT_FALSE(liesBeyondImage(entry, 1034));  // an entry of no bytes there is still read, and cut short
    EXPECT_TRUE(liesBeyondImage(entry, 1033));
}

// The header is eight bytes, four little-endian lengths of two bytes each, and the room is the
// header plus the four areas: 8 + 2 + 1 + 0 + 3 = 14.
TEST(RoomLength, HeaderAndTheFourAreasItCounts)
{
    EXPECT_EQ(roomLength(roomBytes({{1, 2}, {3}, {}, {4, 5, 6}})), size_t{14});
    // The largest lengths add up to 262148, so the sum needs a type wider than the 16 bits of each
    // length. The areas need not be present, since the length is computed from the header alone.
    EXPECT_EQ(roomLength(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), size_t{8 + 4 * 65535});
    // Seven bytes cannot hold the last length, so there is no result, even though the other
    // lengths are readable.
    EXPECT_EQ(roomLength(Bytes{1, 0, 0, 0, 0, 0, 0}), std::nullopt);
}

// Entries 0 to 89 give a room and a picture under the same number, 90 to 126 give four sounds
// each, and 128 to 255 give views counted from zero.
TEST(FileNames, NumberedByEntryIndex)
{
    EXPECT_EQ(roomFileName(0), "RM.0");
    EXPECT_EQ(pictureFileName(0), "PIC.0");
    EXPECT_EQ(roomFileName(89), "RM.89");
    // Sounds count from 1, four to an entry: (entry - 90) * 4 + index + 1. Entry 126 with index 3
    // gives 36 * 4 + 3 + 1 = 148.
    EXPECT_EQ(soundFileName(90, 0), "SND.1");
    EXPECT_EQ(soundFileName(90, 3), "SND.4");
    EXPECT_EQ(soundFileName(91, 0), "SND.5");
    EXPECT_EQ(soundFileName(126, 0), "SND.145");
    EXPECT_EQ(soundFileName(126, 3), "SND.148");
    EXPECT_EQ(viewFileName(128), "VIEW.0");
    EXPECT_EQ(viewFileName(255), "VIEW.127");
    EXPECT_EQ(resourceKind(89), ResourceKind::Room);
    EXPECT_EQ(resourceKind(90), ResourceKind::SoundBlock);
    EXPECT_EQ(resourceKind(126), ResourceKind::SoundBlock);
    // Entry 127 lies between the sound blocks and the views and belongs to neither.
    EXPECT_EQ(resourceKind(127), ResourceKind::Unused);
    EXPECT_EQ(resourceKind(128), ResourceKind::View);
}

// Gathers what one walk leaves behind, so that a test can check the files and the messages along
// with the outcome.
struct Walked {
    WalkOutcome outcome;
    std::string messages;
    MemoryFiles files;
};

// Hands the walk a sink that records files in memory. The image name is needed because a message
// about the image as a whole begins with it, while one about a resource begins with the file name.
Walked walk(const Bytes& image)
{
    Walked result;
    result.outcome = walkDirectory("disk.img", image, result.files.sink(), result.messages);
    return result;
}

// Fifteen bytes in all: the eight-byte header and areas of 2, 1, 1 and 3 bytes. It contains FF
// bytes itself, so a picture search that began inside the room would end too early and give a
// wrong picture.
const RoomParts smallRoom = {{0x01, 0x02}, {0xFF}, {0xFF}, {'h', 'i', 0}};

// Uses the first and last entry of each kind, 0 and 89, 90 and 126, 128 and 255, where an error of
// one in a range would pick the wrong kind or name.
TEST(Walk, RoomWithPictureSoundBlockAndViewAtEveryKindsEdges)
{
    ImageBuilder disk;
    const Bytes picture = {0x10, 0x20, 0xFF};
    // The picture runs from the end of the room through the first FF. The 30 FF behind it must not
    // reach PIC.0.
    disk.placeRoom(0, Place{20}, smallRoom, Bytes{0x10, 0x20, 0xFF, 0x30, 0xFF});
    disk.placeRoom(89, Place{21, 100}, smallRoom, Bytes{0xFF});
    disk.placeSoundBlock(90, Place{30, 3}, {{{1, 2, 3}, {}, {9}, {4, 5}}});
    disk.placeSoundBlock(126, Place{31}, {{{7}, {8}, {}, {}}});
    // The view is longer than a sector and its last byte is not zero, so a copy that stopped at
    // 512 bytes would show.
    Bytes view(600, 0x77);
    view[599] = 0x01;
    disk.placeView(128, Place{40, 0, 2}, view);
    disk.placeView(255, Place{42, 500, 1}, Bytes{0x66, 0x55});
    disk.setEntry(127, EntryFields{0, 1, 50});  // locates bytes, yet yields nothing
    Walked w = walk(disk.bytes());

    EXPECT_EQ(w.outcome, WalkOutcome::Complete);
    EXPECT_EQ(w.messages, "");
    // Files appear in entry order, each room directly before its picture, and entry 127 adds no
    // name.
    EXPECT_EQ(w.files.names(), (std::vector<std::string>{"RM.0", "PIC.0", "RM.89", "PIC.89", "SND.1", "SND.2",
                                                          "SND.3", "SND.4", "SND.145", "SND.146", "SND.147",
                                                          "SND.148", "VIEW.0", "VIEW.127"}));
    EXPECT_EQ(w.files.file("RM.0"), roomBytes(smallRoom));
    EXPECT_EQ(w.files.file("PIC.0"), picture);
    EXPECT_EQ(w.files.file("PIC.89"), Bytes{0xFF});
    EXPECT_EQ(w.files.file("SND.1"), soundFileBytes({1, 2, 3}));
    // An empty stream still gets its file, which holds just the two-byte length of zero.
    EXPECT_EQ(w.files.file("SND.2"), (Bytes{0x00, 0x00}));
    EXPECT_EQ(w.files.file("SND.3"), soundFileBytes({9}));
    EXPECT_EQ(w.files.file("SND.4"), soundFileBytes({4, 5}));
    EXPECT_EQ(w.files.file("SND.145"), soundFileBytes({7}));
    EXPECT_EQ(w.files.file("SND.148"), (Bytes{0x00, 0x00}));
    // A view has no length of its own, so its file is the whole extent: 600 bytes of data and then
    // 424 zeros from the image make 1024.
    Bytes wholeExtent = view;
    wholeExtent.resize(1024, 0);
    EXPECT_EQ(w.files.file("VIEW.0"), wholeExtent);
    // From byte offset 500 one sector leaves 12 bytes, two of them placed and ten zero.
    EXPECT_EQ(w.files.file("VIEW.127"), (Bytes{0x66, 0x55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The search covers the bytes from the room's end to the extent's end. Finding no FF there is an
// ordinary room without a picture: no file, no message, and the outcome stays Complete.
TEST(Walk, PictureSearchStaysInsideTheExtent)
{
    // A room in sector 20 with an extent of one sector; the first byte of
    // sector 21, just past the extent, is FF.
    const size_t roomLength = roomBytes(smallRoom).size();
    // With a room of 15 bytes this is 497. The extent then has no bytes left for a picture, and
    // the FF at the start of the next sector must not be taken for one.
    const size_t room = 512 - roomLength;  // the byte offset that makes the room fill the sector
    // Fills the rest of the sector behind a room at offset 0, 497 bytes, so its FF is the last
    // byte the search may look at.
    Bytes lastIsEnd(512 - roomLength, 0x01);
    lastIsEnd.back() = 0xFF;
    struct Case {
        const char* name;
        uint16_t byteOffset;
        Bytes behindRoom;
        std::optional<Bytes> picture;
        size_t imageLength = diskImageSize;
    };
    const Case cases[] = {
        {"FF right behind the room", 0, {0xFF, 0xFF}, Bytes{0xFF}},
        // The search stops at the FF and never reaches the image's end.
        {"FF as the image's last byte, extent running past it", 0, {0x01, 0xFF}, Bytes{0x01, 0xFF},
         20 * 512 + roomLength + 2},
        {"FF as the extent's last byte", 0, lastIsEnd, lastIsEnd},
        {"no FF in the extent, one just past it", 0, Bytes(512 - roomLength, 0x01), std::nullopt},
        {"room fills its extent exactly", static_cast<uint16_t>(room), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        ImageBuilder disk;
        disk.put(21 * 512, Bytes{0xFF});
        disk.placeRoom(3, Place{20, c.byteOffset, 1}, smallRoom, c.behindRoom);
        Bytes image = disk.bytes();
        image.resize(c.imageLength);
        Walked w = walk(image);
        EXPECT_EQ(w.outcome, WalkOutcome::Complete) << c.name;
        EXPECT_EQ(w.messages, "") << c.name;
        EXPECT_EQ(w.files.file("RM.3"), roomBytes(smallRoom)) << c.name;
        EXPECT_EQ(w.files.file("PIC.3"), c.picture) << c.name;
    }
}

// An entry that starts past the end of the image is skipped without a message and leaves the
// outcome Complete, just as an empty one is.
TEST(Walk, PassesOverEmptyEntriesAndDataStartsBeyondTheImage)
{
    // An image of 100 sectors: sector 100 starts right at its end.
    ImageBuilder disk(100 * 512);
    disk.setEntryBytes(1, {0x2A, 0x2A, 0x2A, 0x2A});
    // The data start is 100 * 512 + 1 = 51201 in an image of 51200 bytes, the nearest start that
    // counts as beyond.
    disk.setEntry(2, EntryFields{1, 1, 100});   // one byte beyond the end
    disk.setEntry(130, EntryFields{0, 3, 101});
    disk.setEntry(91, EntryFields{0, 1, 200});
    disk.put(60 * 512, roomBytes(smallRoom));
    // The one entry that yields a file lies between skipped ones, which shows that the walk
    // carries on past them. The bytes behind its room are zeros, so no picture joins RM.4.
    disk.setEntryBytes(4, {0x00, 0x00, 0x10, 0x3C});  // sector 60, one sector
    Walked w = walk(disk.bytes());
    EXPECT_EQ(w.outcome, WalkOutcome::Complete);
    EXPECT_EQ(w.messages, "");
    EXPECT_EQ(w.files.names(), std::vector<std::string>{"RM.4"});
}

TEST(Walk, DirectoryAtLowPlace)
{
    ImageBuilder disk(diskImageSize, DirectoryPlace::Low);
    disk.placeView(200, Place{30, 0, 1}, Bytes{1, 2, 3});
    Walked w = walk(disk.bytes());
    EXPECT_EQ(w.files.names(), std::vector<std::string>{"VIEW.72"});
    // With the directory high, entry 200 is empty and the test bytes
    // 2A F6 are the last two of entry 63: 00 00 2A F6, sector 758.
    Bytes high = disk.bytes();
    // Changing this one byte makes the pair unequal and moves the directory. Entry 63 now decodes
    // as a room at sector 758, where zeros read as a header with four empty areas.
    high[0x14FF] = 0xF6;
    EXPECT_EQ(walk(high).files.names(), std::vector<std::string>{"RM.63"});
}

// Damaged images: what the image holds is written, cut at its end; a line
// names the file; the walk goes on; the outcome is Damaged.
struct DamageCase {
    const char* name;
    size_t imageLength;  // the built image is cut to this length
    std::function<void(ImageBuilder&)> build;
    // In the order of writing, without VIEW.127, which the test loop adds to each case.
    std::vector<std::pair<std::string, Bytes>> files;
    std::string messages;
};

TEST(Walk, DamagedEntriesAreCutReportedAndPassed)
{
    const Bytes room = roomBytes(smallRoom);
    // The length must not exceed the size of the bytes, since the end iterator is not checked.
    auto cut = [](const Bytes& bytes, size_t length) { return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)); };
    // Sector 20 starts at 0x2800, sector 30 at 0x3C00 and sector 40 at 0x5000. A room at byte
    // offset 500 has an extent of 12 bytes, fewer than its 15; it is still written whole if the
    // image holds it, and only the picture search is dropped. When the image also ends inside the
    // room, only the cut is reported. A sound's offset follows from the lengths before it, so
    // 0x3C08 + 3 = 0x3C0B for the second stream, and an empty stream is not reported even when it
    // starts past the image's end.
    const DamageCase cases[] = {
        {"room header cut by the image's end", 20 * 512 + 5,
         [&](ImageBuilder& d) { d.placeRoom(7, Place{20, 0, 1}, smallRoom, Bytes{0xFF}); },
         {{"RM.7", cut(room, 5)}},
         "RM.7: room header at offset 0x2800 cut short by the end of the image: expected 8 bytes, found 5; "
         "written cut short\n"},
        {"room data start at the image's end", 20 * 512,
         [&](ImageBuilder& d) { d.setEntry(7, EntryFields{0, 1, 20}); },
         {},
         "RM.7: room header at offset 0x2800 cut short by the end of the image: expected 8 bytes, found 0; "
         "not written\n"},
        {"room body cut by the image's end", 20 * 512 + 10,
         [&](ImageBuilder& d) { d.placeRoom(7, Place{20, 0, 1}, smallRoom, Bytes{0xFF}); },
         {{"RM.7", cut(room, 10)}},
         "RM.7: room of 15 bytes at offset 0x2800 runs past the end of the image: found 10; written cut short\n"},
        {"room longer than its extent", diskImageSize,
         [&](ImageBuilder& d) { d.placeRoom(7, Place{20, 500, 1}, smallRoom, Bytes{0xFF}); },
         {{"RM.7", room}},
         "RM.7: room of 15 bytes is longer than its extent of 12 bytes; no picture looked for\n"},
        {"room both cut by the image's end and longer than its extent", 20 * 512 + 510,
         [&](ImageBuilder& d) { d.placeRoom(7, Place{20, 500, 1}, smallRoom, Bytes{0xFF}); },
         {{"RM.7", cut(room, 10)}},
         "RM.7: room of 15 bytes at offset 0x29F4 runs past the end of the image: found 10; written cut short\n"},
        {"picture search cut by the image's end", 20 * 512 + 18,
         [&](ImageBuilder& d) { d.placeRoom(7, Place{20, 0, 2}, smallRoom, Bytes{0x01, 0x02, 0x03}); },
         {{"RM.7", room}, {"PIC.7", {0x01, 0x02, 0x03}}},
         "PIC.7: no picture end byte FF before the end of the image at offset 0x2812: expected one by the end "
         "of the extent at 0x2C00; written cut short\n"},
        {"room ends the image, extent goes on", 20 * 512 + 15,
         [&](ImageBuilder& d) { d.placeRoom(7, Place{20, 0, 1}, smallRoom, Bytes{}); },
         {{"RM.7", room}},
         "PIC.7: no picture end byte FF before the end of the image at offset 0x280F: expected one by the end "
         "of the extent at 0x2A00; not written\n"},
        // Each sound file begins with its length from the block header, so
        // a cut header still leaves the files their lengths.
        {"sound block header cut between two lengths", 30 * 512 + 6,
         [&](ImageBuilder& d) { d.placeSoundBlock(91, Place{30}, {{{1}, {2}, {3}, {4}}}); },
         {{"SND.5", {0x01, 0x00}}, {"SND.6", {0x01, 0x00}}, {"SND.7", {0x01, 0x00}}},
         "SND.5: stream of 1 bytes at offset 0x3C08 runs past the end of the image: found 0; written cut short\n"
         "SND.6: stream of 1 bytes at offset 0x3C09 runs past the end of the image: found 0; written cut short\n"
         "SND.7: stream of 1 bytes at offset 0x3C0A runs past the end of the image: found 0; written cut short\n"
         "SND.8: stream length at offset 0x3C06 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"},
        {"sound block header cut inside a length", 30 * 512 + 1,
         [&](ImageBuilder& d) { d.placeSoundBlock(91, Place{30}, {{{1}, {2}, {3}, {4}}}); },
         {{"SND.5", {0x01}}},
         "SND.5: stream length at offset 0x3C00 cut short by the end of the image: expected 2 bytes, found 1; "
         "written cut short\n"
         "SND.6: stream length at offset 0x3C02 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"
         "SND.7: stream length at offset 0x3C04 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"
         "SND.8: stream length at offset 0x3C06 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"},
        {"second stream cut, later ones empty of bytes", 30 * 512 + 8 + 3 + 1,
         [&](ImageBuilder& d) { d.placeSoundBlock(91, Place{30}, {{{1, 2, 3}, {4, 5}, {}, {6}}}); },
         {{"SND.5", soundFileBytes({1, 2, 3})},
          {"SND.6", {0x02, 0x00, 0x04}},
          {"SND.7", {0x00, 0x00}},
          {"SND.8", {0x01, 0x00}}},
         "SND.6: stream of 2 bytes at offset 0x3C0B runs past the end of the image: found 1; written cut short\n"
         "SND.8: stream of 1 bytes at offset 0x3C0D runs past the end of the image: found 0; written cut short\n"},
        {"view extent of no bytes", diskImageSize,
         [&](ImageBuilder& d) {
             d.setEntry(129, EntryFields{300, 0, 40});
             // The start sector keeps this entry from being all zeros: it is stored as 00 00 00
             // 29. With sector 0 it would count as empty and be skipped without a message.
             d.setEntry(130, EntryFields{0, 0, 41});
         },
         {},
         "VIEW.1: extent of no bytes: 0 sectors from byte offset 300; not written\n"
         "VIEW.2: extent of no bytes: 0 sectors from byte offset 0; not written\n"},
        {"sound block data start at the image's end", 30 * 512,
         [&](ImageBuilder& d) { d.setEntry(91, EntryFields{0, 1, 30}); },
         {},
         "SND.5: stream length at offset 0x3C00 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"
         "SND.6: stream length at offset 0x3C02 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"
         "SND.7: stream length at offset 0x3C04 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"
         "SND.8: stream length at offset 0x3C06 cut short by the end of the image: expected 2 bytes, found 0; "
         "not written\n"},
        {"view data start at the image's end", 40 * 512,
         [&](ImageBuilder& d) { d.setEntry(129, EntryFields{0, 2, 40}); },
         {},
         "VIEW.1: extent of 1024 bytes at offset 0x5000 runs past the end of the image: found 0; not written\n"},
        {"view extent cut by the image's end", 40 * 512 + 4,
         [&](ImageBuilder& d) { d.placeView(129, Place{40, 0, 2}, Bytes{1, 2, 3, 4}); },
         {{"VIEW.1", {1, 2, 3, 4}}},
         "VIEW.1: extent of 1024 bytes at offset 0x5000 runs past the end of the image: found 4; written cut "
         "short\n"},
    };
    for (const DamageCase& c : cases) {
        ImageBuilder disk;
        c.build(disk);
        // A view behind the damaged entry shows that the walk goes on.
        disk.placeView(255, Place{15, 511, 1}, Bytes{0x42});
        // That view is a single byte at 15 * 512 + 511 = 8191, below the shortest cut at 10240, so
        // it survives in each case. Cutting has to come after all placing, because the builder
        // works on the full image.
        Bytes image = disk.bytes();
        image.resize(c.imageLength);
        Walked w = walk(image);
        auto expected = c.files;
        expected.emplace_back("VIEW.127", Bytes{0x42});
        EXPECT_EQ(w.files.written, expected) << c.name;
        EXPECT_EQ(w.messages, c.messages) << c.name;
        EXPECT_EQ(w.outcome, WalkOutcome::Damaged) << c.name;
    }
}

// A directory that cannot be read is a failure of the whole walk, not damage to be passed: nothing
// is written and the outcome is Failed.
TEST(Walk, ImageTooShortForTheDirectory)
{
    struct Case {
        size_t length;
        const char* message;
    };
    // The minimum reported depends on how far the check gets. At 0x14FF bytes the test bytes are
    // incomplete, so 0x1500 = 5376 are asked for; at 0x17FF they are 01 01, which selects the high
    // directory and asks for 0x1800 = 6144.
    const Case cases[] = {
        {0x14FF, "disk.img: image of 5375 bytes is too short to hold the resource directory: expected at "
                 "least 5376 bytes\n"},
        {0x17FF, "disk.img: image of 6143 bytes is too short to hold the resource directory: expected at "
                 "least 6144 bytes\n"},
    };
    for (const Case& c : cases) {
        Walked w = walk(Bytes(c.length, 0x01));
        EXPECT_EQ(w.outcome, WalkOutcome::Failed);
        EXPECT_EQ(w.messages, c.message);
        EXPECT_TRUE(w.files.written.empty());
    }
}

// Unlike a damaged entry, a failed write ends the walk at once: SND.4 of the same block and the
// later view are not written.
TEST(Walk, StopsAtTheFirstFileThatCannotBeWritten)
{
    ImageBuilder disk;
    disk.placeSoundBlock(90, Place{30}, {{{1}, {2}, {3}, {4}}});
    disk.placeView(128, Place{40, 0, 1}, Bytes{5});
    // Set up by hand instead of through walk, because the failure must be arranged before the walk
    // starts.
    Walked w;
    w.files.failAt = "SND.3";
    w.files.failError = ENOSPC;
    w.outcome = walkDirectory("disk.img", disk.bytes(), w.files.sink(), w.messages);
    EXPECT_EQ(w.outcome, WalkOutcome::Failed);
    EXPECT_EQ(w.messages, "SND.3: No space left on device\n");
    EXPECT_EQ(w.files.names(), (std::vector<std::string>{"SND.1", "SND.2"}));
}

// Checks that file data is passed as views into the image itself, with one sink call for each
// file.
TEST(Walk, WritesStraightFromTheImageOneWriteEach)
{
    ImageBuilder disk;
    disk.placeRoom(0, Place{20}, smallRoom, Bytes{0xFF});
    disk.placeSoundBlock(90, Place{30}, {{{1}, {2}, {3}, {4}}});
    disk.placeView(128, Place{40, 0, 1}, Bytes{5});
    const Bytes& image = disk.bytes();
    std::vector<std::pair<std::string, std::vector<std::span<const uint8_t>>>> calls;
    FileSink record{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        // The spans are copied into a vector because the initializer list's array does not outlive
        // the call. The bytes they point to do, as the image stays alive to the end of the test.
        calls.emplace_back(name, std::vector<std::span<const uint8_t>>(parts));
        return 0;
    }};
    std::string messages;
    walkDirectory("disk.img", image, record, messages);
    // One room, its picture, four sounds and one view. The assertion stops the test here, since
    // the loop would prove little on a wrong number of calls.
    ASSERT_EQ(calls.size(), 7u);
    for (const auto& [name, parts] : calls) {
        // A sound needs two parts because its length sits in the block header, apart from its
        // stream. The other files are one unbroken run of the image.
        EXPECT_EQ(parts.size(), name.starts_with("SND.") ? 2u : 1u) << name;
        for (std::span<const uint8_t> part : parts) {
            // Together the two bounds keep each part within the image's buffer, so a temporary
            // copy of the data would fail here.
            EXPECT_GE(part.data(), image.data()) << name;
            EXPECT_LE(part.data() + part.size(), image.data() + image.size()) << name;
        }
    }
}

}  // namespace
