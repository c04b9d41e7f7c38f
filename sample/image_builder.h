#pragma once
// Builds disk images of the game's layout, byte by byte, for tests, fuzz
// seeds and benchmarks. It knows the layouts on its own, apart from the
// extractor, so that it can check the extractor.
//
//   ImageBuilder disk;                                   // 720 KiB of zeros, directory at 0x1400
//   disk.placeDictionary(0x600, {{"look", 1, 0, 10}}, WordsForm::Rotated);
//   disk.placeRoom(5, Place{20}, RoomParts{{1, 2}, {0xff}, {0xff}, {'h', 'i', 0}}, {0x10, 0xff});
//   disk.placeSoundBlock(90, Place{30, 16}, {{{1, 2, 3}, {}, {9}, {}}});
//   disk.placeView(128, Place{40, 0, 2}, viewBytes);
//   std::vector<uint8_t> image = disk.bytes();
//
// Every place* call writes the resource's bytes at the place's data start
// and points the directory entry at it. All offsets are image offsets.
// Misuse (bytes past the image, over the directory, an entry that would
// move the directory) throws std::logic_error.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr size_t diskImageSize = 737280;  // a 720 KiB disk
constexpr size_t imageSectorSize = 512;

// The three fields of a directory entry.
struct EntryFields {
    uint16_t byteOffset = 0;   // 0 to 511
    uint16_t sectorCount = 0;  // 0 to 1023
    uint16_t startSector = 0;  // 0 to 1023
};

// The four bytes of an entry holding `fields`; the bits that carry nothing
// are set from `ignoredBits` (bit 0: bit 6 of b1, bits 1-2: bits 2-3 of b2).
std::array<uint8_t, 4> encodeEntry(const EntryFields& fields, unsigned ignoredBits = 0);

// Where a resource goes: its first sector, the byte offset in it, and the
// sectors the entry claims (by default just enough to hold the resource).
struct Place {
    uint16_t startSector = 0;
    uint16_t byteOffset = 0;
    std::optional<uint16_t> sectorCount = std::nullopt;
};

// One word of the dictionary, as WORDS.BIN holds it.
struct Word {
    std::string text;
    uint8_t info1 = 0;
    uint8_t info2 = 0;
    uint8_t code = 0;
};

enum class WordsForm { Plain, Rotated };
enum class DirectoryPlace { High, Low };  // at 0x1400, or at 0x500

// The dictionary in true form: the "!" entry (21 00 01 03 02) that every
// game's dictionary begins with, `words`, then the terminator 7B 00.
std::vector<uint8_t> dictionaryBytes(const std::vector<Word>& words);

// Every byte rotated right by one bit, as rotated disks store them.
std::vector<uint8_t> rotatedRight(std::vector<uint8_t> bytes);

// A room: four areas behind a header of their four 16-bit lengths.
struct RoomParts {
    std::vector<uint8_t> actions;
    std::vector<uint8_t> idleScript;
    std::vector<uint8_t> inputScript;
    std::vector<uint8_t> messages;
};
std::vector<uint8_t> roomBytes(const RoomParts& room);

// A sound block: the four streams' 16-bit lengths, then the streams.
using SoundStreams = std::array<std::vector<uint8_t>, 4>;
std::vector<uint8_t> soundBlockBytes(const SoundStreams& streams);

// A sound file as the extractor writes it: 16-bit length, then the stream.
std::vector<uint8_t> soundFileBytes(const std::vector<uint8_t>& stream);

class ImageBuilder {
public:
    explicit ImageBuilder(size_t imageSize = diskImageSize, DirectoryPlace place = DirectoryPlace::High);

    size_t directoryStart() const;
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Raw bytes at `offset`, unchecked but for the image's end.
    ImageBuilder& put(size_t offset, std::span<const uint8_t> data);

    // Directory entry `index` (0 to 255), from fields or raw bytes.
    ImageBuilder& setEntry(int index, const EntryFields& fields, unsigned ignoredBits = 0);
    ImageBuilder& setEntryBytes(int index, std::array<uint8_t, 4> entry);

    // The dictionary (see dictionaryBytes) at `offset`, stored in `form`.
    ImageBuilder& placeDictionary(size_t offset, const std::vector<Word>& words, WordsForm form);

    // Resource bytes at `place`, and entry `index` pointing at them. The
    // returned fields are those of the entry.
    EntryFields placeResource(int index, const Place& place, std::span<const uint8_t> data);
    // A room (entries 0 to 89) with its picture right behind it.
    EntryFields placeRoom(int index, const Place& place, const RoomParts& room, std::span<const uint8_t> picture);
    // A block of four sounds (entries 90 to 126).
    EntryFields placeSoundBlock(int index, const Place& place, const SoundStreams& streams);
    // A view (entries 128 to 255); the extractor copies the whole extent.
    EntryFields placeView(int index, const Place& place, std::span<const uint8_t> view);

private:
    void checkFree(size_t offset, size_t length) const;

    std::vector<uint8_t> bytes_;
    DirectoryPlace place_;
};
