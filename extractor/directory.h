#pragma once
// The resource directory: 256 four-byte entries, each locating one resource
// on the disk by sector, byte offset and sector count.
//
// Entry bytes b0 b1 b2 b3 (bit 7 the most significant):
//   byteOffset  (9 bits)  = bit 7 of b1, then b0
//   sectorCount (10 bits) = bits 5..0 of b1, then bits 7..4 of b2
//   startSector (10 bits) = bits 1..0 of b2, then b3
// Bit 6 of b1 and bits 3..2 of b2 carry nothing.
//
// The entry's index says what it locates: rooms (each followed on the disk
// by its picture), blocks of four sounds, nothing, and views.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/game_files.h"
#include "extractor/file_sink.h"

constexpr size_t sectorSize = 512;

// Two bytes decide where the directory lies: both 2A ("**") or both F6 put
// it low, anything else high.
constexpr size_t directoryPlaceTest = 0x14FE;
constexpr size_t directoryPlaceTestLength = 2;
constexpr uint8_t lowDirectoryMark = 0x2A;
constexpr uint8_t lowDirectoryMarkRotated = 0xF6;
constexpr size_t highDirectoryStart = 0x1400;
constexpr size_t lowDirectoryStart = 0x500;

constexpr int directoryEntryCount = 256;
constexpr size_t directoryEntrySize = 4;
constexpr size_t directorySize = directoryEntryCount * directoryEntrySize;
static_assert(lowDirectoryStart + directorySize <= directoryPlaceTest,
              "an image holding the test bytes holds the whole low directory");

// The bits of b1 and b2 that carry nothing; a rewritten entry keeps them.
constexpr uint8_t ignoredBitsOfB1 = 0x40;
constexpr uint8_t ignoredBitsOfB2 = 0x0C;

// An entry of all 2A ("****") or all 00 locates nothing.
constexpr uint8_t emptyEntryStars = 0x2A;
constexpr uint8_t emptyEntryZeros = 0x00;

// Entry index ranges by kind of resource.
constexpr int firstRoomEntry = 0;
constexpr int firstSoundEntry = 90;
constexpr int unusedEntry = 127;
constexpr int firstViewEntry = 128;

// A room (its header in game_files.h) is followed by its picture, up to
// and including the first FF within the room's sectors.
constexpr uint8_t pictureEndByte = 0xFF;

// A sound block is four 16-bit stream lengths, then the four streams.
constexpr int soundsPerBlock = 4;
constexpr size_t soundLengthSize = 2;
constexpr size_t soundBlockHeaderSize = soundsPerBlock * soundLengthSize;

using EntryBytes = std::span<const uint8_t, directoryEntrySize>;

struct DirectoryEntry {
    uint16_t byteOffset = 0;
    uint16_t sectorCount = 0;
    uint16_t startSector = 0;

    size_t dataStart() const { return size_t{startSector} * sectorSize + byteOffset; }
    size_t extentEnd() const { return (size_t{startSector} + sectorCount) * sectorSize; }
    // Bytes from the data start to the extent's end; 0 when the offset
    // reaches past the sectors.
    size_t extentLength() const
    {
        size_t sectors = size_t{sectorCount} * sectorSize;
        return sectors > byteOffset ? sectors - byteOffset : 0;
    }
};

enum class ResourceKind { Room, SoundBlock, Unused, View };

ResourceKind resourceKind(int entryIndex);

bool isEmptyEntry(EntryBytes entry);
DirectoryEntry decodeEntry(EntryBytes entry);

// The four bytes that hold `entry`'s fields, with the bits that carry
// nothing taken over from `keepIgnoredBitsOf`.
std::array<uint8_t, directoryEntrySize> encodeDirectoryEntry(const DirectoryEntry& entry,
                                                             EntryBytes keepIgnoredBitsOf);

// Whether the entry's data starts beyond the end of the image: on another
// disk of a game that has several. Such entries locate nothing here.
bool liesBeyondImage(const DirectoryEntry& entry, size_t imageSize);

// One entry as the image holds it.
struct DirectorySlot {
    std::array<uint8_t, directoryEntrySize> bytes{};
    bool empty = true;
    DirectoryEntry entry;  // the decoded fields; all 0 for an empty entry
};

struct ResourceDirectory {
    size_t start = 0;  // where the 256 entries lie in the image
    std::array<DirectorySlot, directoryEntryCount> slots;
};

// The directory that the image's test bytes choose, every entry read and
// decoded; none when the image is too short to hold it (see findDirectory).
std::optional<ResourceDirectory> readDirectory(std::span<const uint8_t> image);

// A room's length as its header counts it: the header and its four areas.
// None when `roomStart` is shorter than the header.
std::optional<size_t> roomLength(std::span<const uint8_t> roomStart);

// The directory's start, or none when the image is too short to hold the
// two test bytes or the directory they choose.
std::optional<size_t> findDirectory(std::span<const uint8_t> image);

// The file names of the resources; "SND" numbers run on across blocks.
std::string roomFileName(int entryIndex);
std::string pictureFileName(int entryIndex);
std::string soundFileName(int entryIndex, int stream);
std::string viewFileName(int entryIndex);

enum class WalkOutcome {
    Complete,  // every file written whole
    Damaged,   // the walk went on past entries the image cuts short or whose extent cannot hold them
    Failed,    // stopped: a file could not be written, or no directory
};

// Writes a file for every resource the directory locates, in entry order,
// each straight from `image`. Lines for standard error go to `messages`;
// `imageName` names the image in them.
WalkOutcome walkDirectory(const std::string& imageName, std::span<const uint8_t> image, const FileSink& sink,
                          std::string& messages);
