#pragma once
// The disk image in memory and the game's dictionary inside it.
//
// The dictionary is the vocabulary that WORDS.BIN holds: word entries
// (text, 00, three bytes), ended by the pair 7B 00. It begins with the entry
// for "!", 21 00 01 03 02, which serves as its marker. Some disks store every
// byte of it rotated right by one bit; rotating left by one restores it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The bytes of the image file, held whole in one buffer that the caller owns.
// Restoring a rotated dictionary changes the buffer, never the file.
struct DiskImage {
    std::span<uint8_t> bytes;
};

constexpr std::array<uint8_t, 5> plainMarker = {0x21, 0x00, 0x01, 0x03, 0x02};
constexpr std::array<uint8_t, 5> rotatedMarker = {0x90, 0x00, 0x80, 0x81, 0x01};
constexpr uint8_t dictionaryEndByte = 0x7B;  // followed by 00, in true form
constexpr uint8_t dictionaryEndFollower = 0x00;

enum class DictionaryForm { Plain, Rotated };

// Where the dictionary starts, and in which form the disk holds it.
struct DictionaryMarker {
    size_t start = 0;
    DictionaryForm form = DictionaryForm::Plain;
};

// The offset of the first occurrence of `needle` in `haystack`. Candidates
// are tried from offset 0 upwards, each on its first byte before the rest.
// An empty needle matches at 0; a needle longer than the haystack nowhere.
std::optional<size_t> findBytes(std::span<const uint8_t> haystack, std::span<const uint8_t> needle);

// `value` rotated left by `count` bits. A count above 7 is a programming
// error and stops the program.
uint8_t rotateByteLeft(uint8_t value, unsigned count);

// The lowest rotated marker if there is one anywhere, else the lowest plain
// marker, else none.
std::optional<DictionaryMarker> findDictionaryMarker(std::span<const uint8_t> image);

// Restores a rotated dictionary in place, byte by byte from the marker on,
// and returns the dictionary's bytes: up to, not including, the first 7B
// (as restored) that is followed by 00 (as stored), or to the image's end.
// The restored bytes, the terminator's 7B among them, stay in the buffer.
std::span<const uint8_t> restoreDictionary(DiskImage image, DictionaryMarker marker);
