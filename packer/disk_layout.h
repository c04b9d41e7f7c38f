#pragma once
// The image as Diskpeeler's core takes it apart: every file it gives, the
// directory and what each entry locates, the dictionary's place and form,
// and the bytes no resource may be written over.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "extractor/directory.h"
#include "extractor/image.h"
#include "packer/byte_range.h"

// What one directory entry locates in this image.
struct EntryLayout {
    DirectorySlot slot;
    ResourceKind kind = ResourceKind::Room;
    bool located = false;  // neither empty nor on another disk (its data beyond the image)
    ByteRange extent;      // from the data start to the end of its last sector
    // The bytes the extractor reads for it: a room and its picture (the
    // whole extent when no FF ended a picture), a sound block's header and
    // streams, a view's extent.
    ByteRange occupied;
};

using FileBytes = std::vector<uint8_t>;

struct DiskLayout {
    size_t imageSize = 0;
    std::map<std::string, FileBytes> files;  // every file Diskpeeler writes, by name
    DictionaryMarker marker;
    ByteRange dictionary;       // WORDS.BIN's bytes on the disk and the end mark behind them
    bool dictionaryEnded = false;  // an end mark 7B 00 follows the words; else they run to the image's end
    size_t directoryStart = 0;
    std::array<EntryLayout, directoryEntryCount> entries;
    std::vector<ByteRange> reserved;  // the directory, its two test bytes and the dictionary
};

// The two bytes of the end mark that follows the dictionary's words.
constexpr size_t dictionaryEndMarkSize = 2;

struct LayoutResult {
    bool read = false;  // `layout` holds the whole image
    DiskLayout layout;
    std::string errors;  // lines for standard error when it does not
};

// Takes `image` apart in memory. An image that Diskpeeler would not take
// apart cleanly (no dictionary, no directory, damage) is refused with its
// lines; so is one whose dictionary runs over the directory, where a
// rewritten entry would be read back rotated. `imageName` names it.
LayoutResult readLayout(const std::string& imageName, std::span<const uint8_t> image);
