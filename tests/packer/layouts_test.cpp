// Layouts that trap a careless packer, and the refusals, on small images
// built byte by byte.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "packer/disk_map.h"
#include "packer/pack.h"
#include "sample/image_builder.h"
#include "tests/packer/repack_check.h"

namespace {

// A sector that holds only this byte is free without being named, unless an entry, the directory,
// its marks or the dictionary is in it; other fillers have to be named.
constexpr uint8_t formatted = 0xF6;
// Stored, these take 20 bytes: 5 for the first entry "!", 8 for look and 7 for get, a word being
// its letters, a 0 and three more bytes. The refusal of a grown dictionary counts on that size.
const std::vector<Word> someWords = {{"look", 1, 0, 10}, {"get", 0, 2, 20}};

// A disk as freshly formatted (or filled with another byte, where only the
// sectors named free may be taken), but for its boot code in sectors 0 to 9,
// which no entry names, its directory and its dictionary in sector 12: the
// free sectors start at 13.
ImageBuilder formattedDisk(size_t size = diskImageSize, DirectoryPlace place = DirectoryPlace::High,
                           uint8_t filler = formatted)
{
    ImageBuilder disk(size, place);
    const Bytes blank(size, filler);
    const size_t directory = disk.directoryStart();
    // The fill goes round the directory's 1024 bytes in two pieces, so what the builder put there
    // stays.
    disk.put(0, std::span(blank).first(directory));
    disk.put(directory + 1024, std::span(blank).subspan(directory + 1024));
    Bytes boot(10 * 512);
    for (size_t at = 0; at < boot.size(); ++at) {
        // The values run from C0 to DE and change from byte to byte, so no sector of the boot code
        // looks like F6 or E5 filler.
        boot[at] = static_cast<uint8_t>(0xC0 + at % 31);
    }
    disk.put(0, boot);
    if (place == DirectoryPlace::Low) {
        // Offset 0x14FE is byte 254 of sector 10, where the mark of a low directory stands; it has
        // to come after the fill, which can run over it.
        disk.put(0x14FE, Bytes{0x2A, 0x2A});
    }
    disk.placeDictionary(12 * 512, someWords, WordsForm::Plain);
    return disk;
}

// The whole room takes size bytes: 8 of header and the rest in the first area. size must be at
// least 8, or the unsigned subtraction wraps to a huge count.
RoomParts roomOfSize(size_t size, uint8_t fill = 0x11)
{
    return {Bytes(size - 8, fill), {}, {}, {}};
}

// Ends with the one FF byte that a picture needs, counted in size; size must be at least 1.
Bytes picture(size_t size)
{
    Bytes bytes(size - 1, 0x22);
    bytes.push_back(0xFF);
    return bytes;
}

struct Packed {
    NamedFiles before;
    PackResult result;
};

// `compacted`: the entries --compact is expected to move.
Packed packChecked(const Bytes& image, const NamedFiles& folder, const std::vector<SectorRange>& freeSectors = {},
                   const PackOptions& options = {}, const std::vector<int>& compacted = {})
{
    Packed packed{extractedFiles(image), packImage("disk.img", "new.img", image, folder, freeSectors, options)};
    // Not an ASSERT, which can't be used in a function that returns a value; the result goes back
    // to the caller either way.
    EXPECT_TRUE(packed.result.packed) << packed.result.errors;
    if (packed.result.packed) {
        // Each successful pack in these tests comes through here, so beyond its plan text the new
        // image is also taken apart again and checked.
        expectRepacked(image, packed.before, folder, packed.result.image, extractedFiles(packed.result.image),
                       compacted);
    }
    return packed;
}

// Room 3 fills sector 20 and the start of 21; view 2 begins in sector 21
// behind it. View 3 spans sectors 30 and 31; room 6 begins inside 31, so
// the view's extent holds the room's first bytes.
Bytes sharedSectors(uint8_t filler = formatted)
{
    // Room 3 with its picture is 700 bytes: sector 20 and 188 bytes of sector 21. View 2 starts at
    // byte 200, so the 12 bytes between belong to neither. View 3 has 710 bytes, 512 + 198, and
    // room 6 starts right where they end.
    ImageBuilder disk = formattedDisk(diskImageSize, DirectoryPlace::High, filler);
    disk.placeRoom(3, Place{20, 0}, roomOfSize(600), picture(100));
    disk.placeView(130, Place{21, 200}, Bytes(300, 0x33));
    disk.placeView(131, Place{30, 0, 2}, Bytes(710, 0x44));
    disk.placeRoom(6, Place{31, 198}, roomOfSize(100), picture(10));
    return disk.bytes();
}

TEST(PackLayouts, ResourcesThatShareASectorKeepEachOthersBytes)
{
    const Bytes image = sharedSectors();
    const NamedFiles files = extractedFiles(image);
    struct Case {
        const char* name;
        NamedFiles folder;
        std::string plan;
    };
    // An extracted view is its whole extent, here two sectors, so VIEW.3 also holds bytes of room
    // 6. Changing only byte 0 leaves those alone, and the view can stay.
    Bytes viewKeepingItsTail = files.at("VIEW.3");
    viewKeepingItsTail[0] = 0x55;
    const Case cases[] = {
        {"a room grows out of the sector it shares", {{"RM.3", roomBytes(roomOfSize(1200))}},
         "RM.3 with PIC.3: 1300 bytes, moved from sector 20 to sector 13\n"},
        {"a room shrinks in place", {{"RM.3", roomBytes(roomOfSize(300))}}, "RM.3 with PIC.3: 400 bytes, in place\n"},
        {"a view keeps the bytes of the room in its last sector", {{"VIEW.3", viewKeepingItsTail}},
         "VIEW.3: 1024 bytes, in place\n"},
        // Its fill would run over the room that begins in its last sector.
        {"a view made shorter moves", {{"VIEW.3", Bytes(500, 0x66)}}, "VIEW.3: 500 bytes, moved from sector 30 to sector 13\n"},
        // Its bytes are the view's too: changed, they would change the view.
        {"a room inside a view's extent moves", {{"RM.6", roomBytes(roomOfSize(100, 0x77))}},
         "RM.6 with PIC.6: 110 bytes, moved from sector 31 to sector 13\n"},
    };
    // Each case packs the same untouched image, so a resource that moves lands in sector 13, the
    // first free one. The grown room has 1200 + 100 = 1300 bytes and takes three sectors.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Packed packed = packChecked(image, c.folder);
        EXPECT_EQ(packed.result.plan, c.plan);
    }
}

TEST(PackLayouts, PlaceLeftBehindIsFormattedAndFreedWhereNoOtherEntryTouchesIt)
{
    // With E5 as filler only the named sectors can be taken, and F6 in the result shows what the
    // packer wiped. Sectors 22 to 24 hold 1536 bytes, just enough for the room's 1300.
    const Bytes image = sharedSectors(0xE5);
    Packed packed = packChecked(image, {{"RM.3", roomBytes(roomOfSize(1200))}}, {{22, 24}});
    const Bytes& after = packed.result.image;
    // Sector 20 was room 3's alone; in 21 its bytes go, view 2's stay.
    EXPECT_TRUE(std::all_of(after.begin() + 20 * 512, after.begin() + 21 * 512, [](uint8_t b) { return b == formatted; }));
    EXPECT_TRUE(std::all_of(after.begin() + 21 * 512, after.begin() + 21 * 512 + 188, [](uint8_t b) { return b == formatted; }));
    // The wiped part ends at byte 188 (700 - 512) and the view begins at 200; the 12 bytes between
    // are left out of both checks.
    EXPECT_TRUE(std::equal(after.begin() + 21 * 512 + 200, after.begin() + 22 * 512, image.begin() + 21 * 512 + 200));
    // A second resource that moves may take the sector the first one left.
    Packed two = packChecked(image, {{"RM.3", roomBytes(roomOfSize(1200))}, {"RM.6", roomBytes(roomOfSize(300))}},
                             {{22, 24}});
    // Room 3 fills all three named sectors, so room 6 finds space only in sector 20. That works
    // because room 3 is dealt with first and gives up its place before room 6 looks for one.
    EXPECT_EQ(two.result.plan,
              "RM.3 with PIC.3: 1300 bytes, moved from sector 20 to sector 22\n"
              "RM.6 with PIC.6: 310 bytes, moved from sector 31 to sector 20\n");
}

TEST(PackLayouts, RoomWithoutPictureGetsNoneAndViewComesBackFilled)
{
    ImageBuilder disk = formattedDisk();
    // Two sectors from byte 100 on leave 1024 - 100 = 924 bytes, so the grown room of 700 stays.
    // With no picture on the disk and none in the folder, the plan names RM.7 alone.
    disk.placeRoom(7, Place{40, 100, 2}, roomOfSize(300), {});
    disk.placeView(140, Place{50, 0, 2}, Bytes(900, 0x12));
    const Bytes image = disk.bytes();
    Packed room = packChecked(image, {{"RM.7", roomBytes(roomOfSize(700))}});
    EXPECT_EQ(room.result.plan, "RM.7: 700 bytes, in place\n");
    Packed view = packChecked(image, {{"VIEW.12", Bytes(10, 0x13)}});
    EXPECT_EQ(view.result.plan, "VIEW.12: 10 bytes, in place\n");
    // A view comes out as its whole extent, so 10 bytes put into two sectors come back as 1024.
    EXPECT_EQ(extractedFiles(view.result.image).at("VIEW.12").size(), 1024u);
}

TEST(PackLayouts, NewResourcesForEmptyEntries)
{
    ImageBuilder disk = formattedDisk();
    disk.placeRoom(3, Place{20, 0}, roomOfSize(600), picture(100));
    // An entry of four 2A bytes counts as empty, so RM.4 is new rather than a change.
    disk.setEntryBytes(4, {0x2A, 0x2A, 0x2A, 0x2A});
    const Bytes image = disk.bytes();
    // The unchanged dictionary is there because the other files are all new: a folder with none of
    // the image's files would be refused.
    Packed packed = packChecked(image, {{"WORDS.BIN", extractedFiles(image).at("WORDS.BIN")},
                                        {"RM.4", roomBytes(roomOfSize(40))},
                                        {"PIC.4", picture(5)},
                                        {"SND.6", soundFileBytes({1, 2, 3})},
                                        {"VIEW.0", Bytes(513, 0x21)}});
    // Each new resource starts on a sector of its own. SND.6 brings in the block of SND.5 to
    // SND.8: 8 bytes of header and 3 of sound make 11. VIEW.0 is one byte over a sector and takes
    // two.
    EXPECT_EQ(packed.result.plan,
              "RM.4 with PIC.4: 45 bytes, new, at sector 13\n"
              "SND.5 to SND.8: 11 bytes, new, at sector 14\n"
              "VIEW.0: 513 bytes, new, at sector 15\n");
}

// Entry 63 of a high directory holds the test bytes at 0x14FE and 0x14FF
// in its b2 and b3; written as 2A 2A or F6 F6 they would move the directory.
TEST(PackLayouts, EntrySixtyThreeNeverMovesTheDirectory)
{
    struct Case {
        unsigned ignoredBits;  // b2's bits 3 and 2 as the trap needs them
        size_t roomSize;       // so many sectors that b2's low nibble matches
        uint16_t trapSector;   // where b2 and b3 would both be the mark
    };
    // With the picture's 5 bytes, 1005 bytes take 2 sectors and 7585 take 15. 0x22A is sector 554
    // and 0x2F6 sector 758; their low bytes are 2A and F6, the two marks.
    const Case cases[] = {{4, 1000, 0x22A}, {2, 15 * 512 - 100, 0x2F6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trapSector);
        ImageBuilder disk = formattedDisk(diskImageSize, DirectoryPlace::High, 0xE5);
        disk.placeRoom(63, Place{40}, roomOfSize(50), picture(5));
        disk.setEntry(63, {0, 1, 40}, c.ignoredBits);
        const Bytes image = disk.bytes();
        const NamedFiles folder = {{"RM.63", roomBytes(roomOfSize(c.roomSize))}};
        const unsigned count = static_cast<unsigned>((c.roomSize + 5 + 511) / 512);
        // Both ends of a range count, so this names one sector more than the room needs. The room
        // would fit from trapSector on but has to start one later, which keeps the mark out of the
        // entry.
        Packed packed = packChecked(image, folder, {{c.trapSector, c.trapSector + count}});
        EXPECT_EQ(packed.result.plan, "RM.63 with PIC.63: " + std::to_string(c.roomSize + 5) +
                                          " bytes, moved from sector 40 to sector " + std::to_string(c.trapSector + 1) +
                                          "\n");
        // Exactly as many sectors as the room needs: it would fit only from trapSector on, so it
        // has to be refused rather than placed there.
        PackResult refused = packImage("disk.img", "new.img", image, folder, {{c.trapSector, c.trapSector + count - 1}});
        EXPECT_FALSE(refused.packed);
        EXPECT_NE(refused.errors.find("RM.63 with PIC.63: " + std::to_string(c.roomSize + 5) + " bytes do not fit"),
                  std::string::npos)
            << refused.errors;
    }
}

// The refusals, each with the whole of what standard error gets.
struct Refusal {
    const char* name;
    // A function rather than the bytes, so an image is built only when its case runs, not when the
    // table is set up at program start.
    std::function<Bytes()> image;
    NamedFiles folder;
    std::vector<SectorRange> freeSectors;
    std::string errors;
    // The folder also holds the image's own WORDS.BIN, as every folder
    // Diskpeeler wrote does.
    bool inExtractedFolder = true;
    // With this default and the one above, a row that ends with its error text runs in an
    // extracted folder and without options.
    PackOptions options = {};
};

Bytes oneOfEach()
{
    ImageBuilder disk = formattedDisk();
    disk.placeRoom(3, Place{20, 0}, roomOfSize(600), picture(100));
    disk.placeSoundBlock(90, Place{24, 10}, {{{1, 2}, {}, {3}, {}}});
    disk.placeView(130, Place{26, 0}, Bytes(300, 0x33));
    return disk.bytes();
}

// A disk whose every byte that the directory and the dictionary leave is
// data: no sector is free, and no run of filler is offered.
ImageBuilder dataDisk()
{
    ImageBuilder disk;
    Bytes data(diskImageSize);
    for (size_t at = 0; at < data.size(); ++at) {
        // Changes from byte to byte, so no sector is all one value and none can pass for filler.
        data[at] = static_cast<uint8_t>(at % 251);
    }
    disk.put(0, std::span(data).first(disk.directoryStart()));
    disk.put(disk.directoryStart() + 1024, std::span(data).subspan(disk.directoryStart() + 1024));
    disk.placeDictionary(12 * 512, someWords, WordsForm::Plain);
    return disk;
}

Bytes fullOfData()
{
    ImageBuilder disk = dataDisk();
    // 400 + 10 = 410 bytes fit in one sector. A room of 2000 with this picture needs four sectors,
    // finds one and would have to lose 2010 - 512 = 1498 bytes, which is what the refusal says.
    disk.placeRoom(3, Place{20, 0}, roomOfSize(400), picture(10));
    return disk.bytes();
}

// Room 3 in sectors 20 and 21, view 2 behind it from byte 200 of sector 21.
Bytes sharedSectorsFull()
{
    // The room's place ends where view 2 begins: 512 + 200 = 712 bytes. A room of 700 with the 100
    // of its picture is 88 too long, the cut that the refusal names.
    ImageBuilder disk = dataDisk();
    disk.placeRoom(3, Place{20, 0}, roomOfSize(600), picture(100));
    disk.placeView(130, Place{21, 200}, Bytes(300, 0x33));
    return disk.bytes();
}

// A full disk: boot code in sectors 0 to 9, views and room 3 from sector 13
// to 39 with gaps of F6 at 30 and 31 and at 35, and from sector 40 on
// either E5, as a disk's unused tail may be, or code up to sector 1023
// and E5 beyond the sectors an entry reaches.
Bytes fullDisk(bool codeTail)
{
    ImageBuilder disk = formattedDisk();
    disk.placeView(130, Place{13}, Bytes(7 * 512, 0x31));
    disk.placeRoom(3, Place{20, 0}, roomOfSize(600), picture(100));
    disk.placeView(131, Place{22}, Bytes(8 * 512, 0x32));
    disk.placeView(132, Place{32}, Bytes(3 * 512, 0x33));
    disk.placeView(133, Place{36}, Bytes(4 * 512, 0x34));
    // Runs to the end of the image; with codeTail its first 984 sectors are then written over,
    // which leaves E5 from sector 1024 on.
    disk.put(40 * 512, Bytes(diskImageSize - 40 * 512, 0xE5));
    if (codeTail) {
        Bytes code((1024 - 40) * 512);
        for (size_t at = 0; at < code.size(); ++at) {
            code[at] = static_cast<uint8_t>(at % 251);
        }
        disk.put(40 * 512, code);
    }
    return disk.bytes();
}

Bytes splitFreeSpace()
{
    return fullDisk(true);
}

Bytes fullWithE5Tail()
{
    return fullDisk(false);
}

// Code in sectors 100 and 101 that no entry names, amid F6.
Bytes codeAmidFreeSectors()
{
    ImageBuilder disk = formattedDisk();
    disk.placeRoom(3, Place{20, 0}, roomOfSize(400), picture(10));
    Bytes code(1024);
    for (size_t at = 0; at < code.size(); ++at) {
        // 13 is odd, so 256 bytes in a row take all 256 values, starting 4C 59 66 73; the refusal
        // counts and prints just these.
        code[at] = static_cast<uint8_t>(at * 13 + 0x4C);
    }
    disk.put(100 * 512, code);
    return disk.bytes();
}

Bytes withoutFreeSectors()
{
    ImageBuilder disk;  // every byte 00, so no sector is free
    // Zeros aren't free but can be offered. With 100 to 102 and 104 to 105 named, and the room's
    // own sector, six sectors are free, at most three in a row, and the offer starts at 106.
    disk.placeDictionary(12 * 512, someWords, WordsForm::Rotated);
    disk.placeRoom(3, Place{20, 0}, roomOfSize(400), picture(10));
    return disk.bytes();
}

// Low directory marked F6 F6: sector 10, which holds the marks, is all F6
// and yet never free.
Bytes lowDirectoryMarkedF6()
{
    ImageBuilder disk(diskImageSize, DirectoryPlace::Low);
    disk.put(10 * 512, Bytes(512, formatted));
    disk.placeDictionary(12 * 512, someWords, WordsForm::Plain);
    disk.placeRoom(3, Place{20, 0}, roomOfSize(400), picture(10));
    return disk.bytes();
}

Bytes onTwoDisks()
{
    ImageBuilder disk = formattedDisk(300 * 512);
    disk.placeRoom(3, Place{20, 0}, roomOfSize(400), picture(10));
    // The image ends at 300 * 512 = 153600 bytes, while sector 400 starts at 0x32000, which is
    // 204800.
    disk.setEntry(5, {0, 2, 400});  // on the game's other disk
    return disk.bytes();
}

Bytes cutShort()
{
    Bytes image = oneOfEach();
    // View 2 is at sector 26, offset 0x3400, so 100 of its 512 bytes are left.
    image.resize(26 * 512 + 100);
    return image;
}

Bytes words(std::vector<Word> list)
{
    Bytes bytes = dictionaryBytes(list);
    // Takes off the two bytes of the end mark, since WORDS.BIN holds the vocabulary without it.
    bytes.resize(bytes.size() - 2);
    return bytes;
}

// Set up at program start in the order of this source, so it has to stand after what its rows use
// and before the instantiation below. Error texts are compared whole: a change to the packer's
// wording has to be made here too. Names must still differ once their other characters have become
// underscores.
const Refusal refusals[] = {
    {"a dictionary that grew", oneOfEach, {{"WORDS.BIN", words({{"look", 1, 0, 10}, {"gets", 0, 2, 20}})}}, {},
     "WORDS.BIN: 21 bytes do not fit the dictionary's place: it holds 20 up to its old end mark, and nothing says "
     "what lies after that: drop synonyms or shorten words (disktext check says the size against the place); "
     "not put back\n"},
    {"a vocabulary without its first entry", oneOfEach, {{"WORDS.BIN", Bytes{'l', 'o', 'o', 'k', 0}}}, {},
     "WORDS.BIN: a vocabulary starts with the entry for \"!\" (21 00 01 03 02), by which Diskpeeler finds it, and "
     "this one does not; not put back\n"},
    {"an end mark inside the vocabulary", oneOfEach, {{"WORDS.BIN", Bytes{0x21, 0, 1, 3, 2, 'a', 0, 0x7B, 0, 1}}}, {},
     "WORDS.BIN: holds the end mark 7B 00 at offset 7, where Diskpeeler would stop reading it; not put back\n"},
    {"a sound whose length disagrees with its size", oneOfEach, {{"SND.1", Bytes{5, 0, 1, 2}}}, {},
     "SND.1: no sound resource: its length says 5 bytes follow, the file holds 2 after it; not put back\n"},
    {"a sound of one byte", oneOfEach, {{"SND.2", Bytes{0}}}, {},
     "SND.2: no sound resource: it holds 1 byte, fewer than the 2 of its length; not put back\n"},
    {"a room longer than its header counts", oneOfEach, {{"RM.3", Bytes{1, 0, 0, 0, 0, 0, 0, 0, 9, 9}}}, {},
     "RM.3: its header counts 9 bytes (the header and its four areas), the file holds 10; not put back\n"},
    {"a room shorter than a header", oneOfEach, {{"RM.3", Bytes{1, 0}}}, {},
     "RM.3: holds 2 bytes, fewer than the 8 of a room's header; not put back\n"},
    {"a picture without its end byte, and one with an FF inside", oneOfEach,
     {{"PIC.3", Bytes{1, 2}}, {"RM.3", roomBytes(roomOfSize(20))}, {"PIC.5", Bytes{0xFF, 1}}, {"RM.5", roomBytes(roomOfSize(9))}},
     {},
     "PIC.3: a picture ends with its first FF byte, and this one has none; not put back\n"
     "PIC.5: a picture ends with its first FF byte, and this one has it at offset 0 of its 2 bytes; not put back\n"},
    {"a picture for a room that is not there", oneOfEach, {{"PIC.9", Bytes{0xFF}}}, {},
     "PIC.9: room 9 has no directory entry on this disk, and no RM.9 is in the folder to go with it; not put back\n"},
    {"a file for an entry on another disk", onTwoDisks, {{"RM.5", roomBytes(roomOfSize(20))}}, {},
     "RM.5: directory entry 5 puts it at offset 0x32000, beyond this image of 153600 bytes, on another disk of the "
     "game; give the folder of that disk; not put back\n"},
    // The one sector the room leaves is all there is.
    {"no free sector and no filler", fullOfData, {{"RM.3", roomBytes(roomOfSize(2000))}}, {},
     "RM.3 with PIC.3: 2010 bytes do not fit: its place (sector 20) has room for 512 bytes; the free space is 1 sector, "
     "at most 1 in a row (512 bytes), and it needs 4 in a row (2048 bytes); cut 1498 bytes (512 bytes fit), or "
     "free sectors: Diskpacker --map disk.img shows what each sector holds\n"},
    {"zeros are offered, not taken", withoutFreeSectors, {{"RM.3", roomBytes(roomOfSize(2000))}}, {},
     "RM.3 with PIC.3: 2010 bytes do not fit: its place (sector 20) has room for 512 bytes; the free space is 1 sector, "
     "at most 1 in a row (512 bytes), and it needs 4 in a row (2048 bytes); sectors 21 to 1023 hold only 00 and "
     "no entry names them: to use them, add --free-sectors 21-1023\n"},
    {"the sector of the low directory's F6 marks is not free", lowDirectoryMarkedF6,
     {{"RM.3", roomBytes(roomOfSize(2000))}}, {},
     "RM.3 with PIC.3: 2010 bytes do not fit: its place (sector 20) has room for 512 bytes; the free space is 1 sector, "
     "at most 1 in a row (512 bytes), and it needs 4 in a row (2048 bytes); sectors 21 to 1023 hold only 00 and "
     "no entry names them: to use them, add --free-sectors 21-1023\n"},
    {"a new room with no free sector", fullOfData, {{"RM.4", roomBytes(roomOfSize(20))}}, {},
     "RM.4: 20 bytes do not fit: it is new and has no place yet; no sector is free, and it needs 1 in a row (512 "
     "bytes); no byte of it fits anywhere; Diskpacker --map disk.img shows what each sector holds\n"},
    {"too few free sectors in a row", withoutFreeSectors, {{"RM.3", roomBytes(roomOfSize(2000))}},
     {{100, 102}, {104, 105}},
     "RM.3 with PIC.3: 2010 bytes do not fit: its place (sector 20) has room for 512 bytes; the free space is 6 "
     "sectors, at most 3 in a row (1536 bytes), and it needs 4 in a row (2048 bytes); sectors 106 to 1023 hold only "
     "00 and no entry names them: to use them, add --free-sectors 106-1023\n"},
    {"a room whose place another's bytes cut short", sharedSectorsFull, {{"RM.3", roomBytes(roomOfSize(700))}}, {},
     "RM.3 with PIC.3: 800 bytes do not fit: its place (sectors 20 to 21) has room for 712 bytes, where bytes of "
     "directory entry 130's resource begin; the free space is 1 sector, at most 1 in a row (512 bytes), and it needs 2 "
     "in a row (1024 bytes); cut 88 bytes "
     "(712 bytes fit), or free sectors: Diskpacker --map disk.img shows what each sector holds\n"},
    {"free space that is there but split", splitFreeSpace, {{"RM.3", roomBytes(roomOfSize(1400))}}, {},
     "RM.3 with PIC.3: 1500 bytes do not fit: its place (sectors 20 to 21) has room for 1024 bytes; the free space is "
     "5 sectors, at most 2 in a row (1024 bytes), and it needs 3 in a row (1536 bytes); the free space is there "
     "but split: add --compact to move resources together\n"},
    {"a named sector of code", codeAmidFreeSectors, {{"RM.3", roomBytes(roomOfSize(2000))}}, {{98, 101}},
     "--free-sectors 98-101: sector 100 holds data that no directory entry names (256 different byte values, "
     "starting 4C 59 66 73), which may be the game's own program; give --overwrite-data to use it all the same\n"},
    // Say, the folder of the game's other disk.
    {"a folder that holds none of the image's files", oneOfEach, {{"RM.9", roomBytes(roomOfSize(20))}}, {},
     "this folder holds none of the files Diskpeeler writes from disk.img; run Diskpacker where you extracted it\n",
     false},
    {"a named sector that an entry uses", oneOfEach, {{"RM.3", roomBytes(roomOfSize(2000))}}, {{18, 30}},
     "--free-sectors 18-30: sector 20 is used by directory entry 3; it cannot be free\n"},
    {"a named sector of the directory", oneOfEach, {}, {{10, 10}},
     "--free-sectors 10-10: sector 10 holds the resource directory, its test bytes or the dictionary; it cannot be "
     "free\n"},
    {"a named sector beyond the image", onTwoDisks, {}, {{299, 300}},
     "--free-sectors 299-300: sector 300 lies beyond the end of the image of 153600 bytes; it cannot be free\n"},
    {"a damaged image", cutShort, {}, {},
     "VIEW.2: extent of 512 bytes at offset 0x3400 runs past the end of the image: found 100; written cut short\n"
     "disk.img: Diskpeeler cannot take this image apart cleanly; Diskpacker changes only an image that it reads "
     "whole\n",
     false},
    {"a view that holds the rotated dictionary marker", oneOfEach,
     {{"VIEW.2", Bytes{0x90, 0x00, 0x80, 0x81, 0x01}}}, {},
     "self-check: Diskpeeler would take the vocabulary from offset 0x3400 of the new image, where a resource put back "
     "holds the rotated marker 90 00 80 81 01, instead of from 0x1800; change that resource\n"},
};

class PackRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(PackRefusals, SayWhyAndGiveNoImage)
{
    const Bytes image = GetParam().image();
    NamedFiles folder = GetParam().folder;
    if (GetParam().inExtractedFolder) {
        // emplace doesn't replace an existing key, so a case that brings its own WORDS.BIN keeps
        // it.
        folder.emplace("WORDS.BIN", extractedFiles(image).at("WORDS.BIN"));
    }
    PackResult result =
        packImage("disk.img", "new.img", image, folder, GetParam().freeSectors, GetParam().options);
    EXPECT_FALSE(result.packed);
    EXPECT_EQ(result.errors, GetParam().errors);
    // A refusal is whole: even if other files in the folder could be put back, no plan and no
    // partial image come out.
    EXPECT_EQ(result.plan, "");
    EXPECT_TRUE(result.image.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PackRefusals, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& test) {
                             std::string name;
                             for (const char* c = test.param.name; *c != '\0'; ++c) {
                                 // gtest allows only letters, digits and underscores here. The
                                 // cast is needed because isalnum is undefined for a negative char
                                 // value.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace

namespace {

// The map of a full disk with both fillers: F6 in the gaps, E5 in the tail;
// and of sectors that two entries share.
TEST(PackSpace, MapOfAFullDiskWithBothFillers)
{
    // The counts follow from the layout: 1024 - 40 = 984 sectors of E5 within reach (503808 bytes)
    // and 1440 - 1024 = 416 beyond it (212992 bytes). Only the first part is offered, since no
    // entry could name the second.
    MapResult map = mapImage("full.img", fullWithE5Tail());
    ASSERT_TRUE(map.read) << map.errors;
    EXPECT_EQ(map.text,
              "full.img: 737280 bytes, 1440 sectors of 512 bytes; a directory entry reaches sectors 0 to 1023\n"
              "sectors 0 to 9 (5120 bytes): data that no directory entry names\n"
              "sectors 10 to 11 (1024 bytes): the resource directory\n"
              "sector 12 (512 bytes): the dictionary (WORDS.BIN)\n"
              "sectors 13 to 19 (3584 bytes): the resource of directory entry 130 (VIEW.2)\n"
              "sectors 20 to 21 (1024 bytes): the resource of directory entry 3 (RM.3 with PIC.3)\n"
              "sectors 22 to 29 (4096 bytes): the resource of directory entry 131 (VIEW.3)\n"
              "sectors 30 to 31 (1024 bytes): free: only F6\n"
              "sectors 32 to 34 (1536 bytes): the resource of directory entry 132 (VIEW.4)\n"
              "sector 35 (512 bytes): free: only F6\n"
              "sectors 36 to 39 (2048 bytes): the resource of directory entry 133 (VIEW.5)\n"
              "sectors 40 to 1023 (503808 bytes): only E5, which no entry names\n"
              "sectors 1024 to 1439 (212992 bytes): only E5, which no entry names; beyond the sectors an entry "
              "reaches\n"
              "free: 3 sectors (1536 bytes) of F6, the longest run 2 sectors (1024 bytes) from sector 30\n"
              "offered: sectors 40 to 1023 (503808 bytes) of E5; to use them, add --free-sectors 40-1023\n");

    MapResult shared = mapImage("shared.img", sharedSectors());
    ASSERT_TRUE(shared.read) << shared.errors;
    // The newline at each end makes the search match whole lines, in this order. Sector 21 lists
    // two entries because room 3 ends in it and view 2 begins in it.
    EXPECT_NE(shared.text.find("\nsector 20 (512 bytes): the resource of directory entry 3 (RM.3 with PIC.3)\n"
                               "sector 21 (512 bytes): the resources of entries 3 and 130 (RM.3 with PIC.3; VIEW.2)\n"
                               "sectors 22 to 29 (4096 bytes): free: only F6\n"
                               "sector 30 (512 bytes): the resource of directory entry 131 (VIEW.3)\n"
                               "sector 31 (512 bytes): the resources of entries 6 and 131 (RM.6 with PIC.6; VIEW.3)\n"),
              std::string::npos)
        << shared.text;
    EXPECT_EQ(mapImage("cut.img", cutShort()).errors.substr(0, 7), "VIEW.2:") << "a damaged image gets no map";
}

// The refusal offers the E5 tail with the argument that names it, and that
// argument is the way on.
TEST(PackSpace, OfferedFillerIsTakenOnceNamed)
{
    const Bytes image = fullWithE5Tail();
    const NamedFiles folder = {{"WORDS.BIN", extractedFiles(image).at("WORDS.BIN")},
                               {"RM.3", roomBytes(roomOfSize(1400))}};
    // 1500 bytes need three sectors in a row. The five free ones are 30, 31 and 35 and the room's
    // own 20 and 21, so no three lie together.
    PackResult refused = packImage("full.img", "new.img", image, folder, {});
    EXPECT_FALSE(refused.packed);
    EXPECT_EQ(refused.errors,
              "RM.3 with PIC.3: 1500 bytes do not fit: its place (sectors 20 to 21) has room for 1024 bytes; the "
              "free space is 5 sectors, at most 2 in a row (1024 bytes), and it needs 3 in a row (1536 bytes); "
              "sectors 40 to 1023 hold only E5 and no entry names them: to use them, add --free-sectors 40-1023\n");
    Packed packed = packChecked(image, folder, {{40, 1023}});
    EXPECT_EQ(packed.result.plan, "RM.3 with PIC.3: 1500 bytes, moved from sector 20 to sector 40\n");
}

TEST(PackSpace, SectorsOfDataAreTakenOnlyWithOverwriteData)
{
    const Bytes image = fullOfData();
    const NamedFiles folder = {{"WORDS.BIN", extractedFiles(image).at("WORDS.BIN")},
                               {"RM.3", roomBytes(roomOfSize(900))}};
    PackResult refused = packImage("disk.img", "new.img", image, folder, {{100, 101}});
    EXPECT_FALSE(refused.packed);
    // Compares the first 57 characters, up to the middle of a word, which leaves out the part that
    // describes the bytes found.
    EXPECT_EQ(refused.errors.substr(0, 57), "--free-sectors 100-101: sector 100 holds data that no dir") << refused.errors;
    Packed packed = packChecked(image, folder, {{100, 101}}, {true, false});
    EXPECT_EQ(packed.result.plan, "RM.3 with PIC.3: 910 bytes, moved from sector 20 to sector 100\n");
}

// The free space is there but split: --compact moves the views down into
// the gaps, lowest first, and the room takes the run they leave; the
// self-check holds every file against the old image.
TEST(PackSpace, CompactClosesTheGaps)
{
    const Bytes image = splitFreeSpace();
    const NamedFiles folder = {{"WORDS.BIN", extractedFiles(image).at("WORDS.BIN")},
                               {"RM.3", roomBytes(roomOfSize(1400))}};
    // The views aren't in the folder, yet they move, so the check is told their entries: 131, 132
    // and 133 are VIEW.3 to VIEW.5.
    Packed packed = packChecked(image, folder, {}, {false, true}, {131, 132, 133});
    // Room 3 gives up 20 and 21, since 1500 bytes don't fit there. View 3 (8 sectors) goes to 20
    // to 27, view 4 (3) to 28 to 30 and view 5 (4) to 31 to 34. That leaves 35 to 39, five in a
    // row, and the room takes 35 to 37. View 3's new place overlaps its old one, so wiping the old
    // place must not touch the new bytes.
    EXPECT_EQ(packed.result.plan,
              "RM.3 with PIC.3: 1500 bytes, moved from sector 20 to sector 35\n"
              "VIEW.3: 4096 bytes, moved from sector 22 to sector 20\n"
              "VIEW.4: 1536 bytes, moved from sector 32 to sector 28\n"
              "VIEW.5: 2048 bytes, moved from sector 36 to sector 31\n"
              "--compact: 3 resources moved down; the longest free run grew from 2 sectors (1024 bytes) to 5 sectors "
              "(2560 bytes)\n");

    // Nothing to close: the plan says so, and the image is as without it.
    const Bytes tidy = fullOfData();
    // The dictionary is unchanged and no sector is free, so nothing moves and the longest run is
    // 0.
    Packed unchanged = packChecked(tidy, {{"WORDS.BIN", extractedFiles(tidy).at("WORDS.BIN")}}, {}, {false, true});
    EXPECT_EQ(unchanged.result.plan,
              "no file differs from the image: new.img is a copy of disk.img\n"
              "--compact: no resource could move down; the longest free run stays 0 sectors (0 bytes)\n");
    EXPECT_EQ(unchanged.result.image, tidy);
}

}  // namespace
