/*
 * Finds the dictionary by its marker bytes and undoes its rotation in the image buffer itself. The
 * marker's form decides whether restoreDictionary rotates anything, so a second restore with the
 * same rotated marker would spoil the bytes.
 */
#include "extractor/image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::optional<size_t> findBytes(std::span<const uint8_t> haystack, std::span<const uint8_t> needle)
{
    if (needle.empty()) {
        return 0;
    }
    if (needle.size() > haystack.size()) {
        return std::nullopt;
    }
    const uint8_t* base = haystack.data();
    // The size check above keeps this subtraction from wrapping round.
    const size_t lastStart = haystack.size() - needle.size();
    size_t from = 0;
    while (from <= lastStart) {
        const void* first = std::memchr(base + from, needle[0], lastStart - from + 1);
        if (first == nullptr) {
            return std::nullopt;
        }
        size_t candidate = static_cast<size_t>(static_cast<const uint8_t*>(first) - base);
        // A needle of one byte compares zero bytes here, which counts as a match.
        if (std::memcmp(base + candidate + 1, needle.data() + 1, needle.size() - 1) == 0) {
            return candidate;
        }
        from = candidate + 1;
    }
    return std::nullopt;
}

uint8_t rotateByteLeft(uint8_t value, unsigned count)
{
    // Checked in every build: a wider shift would be undefined.
    if (count > 7) {
        std::fprintf(stderr, "rotateByteLeft: count %u: rotate by type width or more\n", count);
        std::abort();
    }
    // For 0x90 and count 1, the shifts give 0x120 and 0x01, and the cast keeps 0x21. Count 0
    // shifts by 0 both ways and returns the value unchanged.
    return static_cast<uint8_t>(value << count | value >> (-count & 7));
}

std::optional<DictionaryMarker> findDictionaryMarker(std::span<const uint8_t> image)
{
    if (std::optional<size_t> at = findBytes(image, rotatedMarker)) {
        return DictionaryMarker{*at, DictionaryForm::Rotated};
    }
    if (std::optional<size_t> at = findBytes(image, plainMarker)) {
        return DictionaryMarker{*at, DictionaryForm::Plain};
    }
    return std::nullopt;
}

std::span<const uint8_t> restoreDictionary(DiskImage image, DictionaryMarker marker)
{
    std::span<uint8_t> bytes = image.bytes;
    const size_t end = bytes.size();
    // In the rotated form a stored BD becomes 7B before the end test, while a stored 00 is the
    // same in either form.
    for (size_t q = marker.start; q < end; ++q) {
        if (marker.form == DictionaryForm::Rotated) {
            bytes[q] = rotateByteLeft(bytes[q], 1);
        }
        // The follower is looked at as stored; the scan restores it only
        // when it gets there.
        if (bytes[q] == dictionaryEndByte && q + 1 < end && bytes[q + 1] == dictionaryEndFollower) {
            return bytes.subspan(marker.start, q - marker.start);
        }
    }
    return bytes.subspan(marker.start);
}
