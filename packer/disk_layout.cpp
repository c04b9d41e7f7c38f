/*
 * Takes the image apart in memory by running the extractor with a sink that stores the files in a
 * map, then derives from those files which bytes of the disk are in use. readLayout works in
 * stages, extraction, dictionary, directory, then the entries, and the later stages rely on what
 * the earlier ones found. An image that fails extraction, or whose dictionary meets the directory
 * or its test bytes, comes back with errors and `read` still false.
 */
#include "packer/disk_layout.h"

#include <algorithm>
#include <cstdio>

#include "extractor/extract.h"

namespace {

std::string hex(size_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%zX", value);
    return text;
}

// A file the extraction did not give counts as 0 bytes.
size_t fileSize(const DiskLayout& layout, const std::string& name)
{
    auto file = layout.files.find(name);
    return file == layout.files.end() ? 0 : file->second.size();
}

// The bytes the walk read for the entry, worked out from the files it gave.
ByteRange occupiedBytes(const DiskLayout& layout, int index, const EntryLayout& entry)
{
    const size_t start = entry.extent.begin;
    switch (entry.kind) {
    case ResourceKind::Room: {
        const size_t room = fileSize(layout, roomFileName(index));
        if (layout.files.count(pictureFileName(index)) == 0) {
            // The picture was looked for up to the end of the extent.
            return {start, std::max(start + room, entry.extent.end)};
        }
        return {start, start + room + fileSize(layout, pictureFileName(index))};
    }
    case ResourceKind::SoundBlock: {
        size_t length = soundBlockHeaderSize;
        for (int stream = 0; stream < soundsPerBlock; ++stream) {
            // Each file counts without soundLengthSize bytes, so the sum is the header plus what
            // remains of each stream's file.
            length += fileSize(layout, soundFileName(index, stream)) - soundLengthSize;
        }
        return {start, start + length};
    }
    case ResourceKind::Unused:
        return {start, start};
    case ResourceKind::View:
        return entry.extent;
    }
    return {};
}

}  // namespace

LayoutResult readLayout(const std::string& imageName, std::span<const uint8_t> image)
{
    LayoutResult result;
    DiskLayout& layout = result.layout;
    layout.imageSize = image.size();
    // Extraction works on this copy, leaving the caller's image as it was. The directory is later
    // read from the copy, the dictionary marker from the untouched image.
    std::vector<uint8_t> restored(image.begin(), image.end());
    FileSink memory{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        FileBytes& bytes = layout.files[name];
        for (std::span<const uint8_t> part : parts) {
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
        return 0;
    }};
    ExtractResult extracted = extractImage(imageName, DiskImage{restored}, memory);
    if (extracted.outcome != WalkOutcome::Complete) {
        result.errors = extracted.messages + imageName +
                        ": Diskpeeler cannot take this image apart cleanly; Diskpacker changes only an image "
                        "that it reads whole\n";
        return result;
    }

    // A complete extraction found both the dictionary and the directory.
    layout.marker = *findDictionaryMarker(image);
    // The extracted word file's size gives the dictionary's length. With a start of 1000 and 200
    // bytes of words, the range is 1000 to 1202 when bytes follow, the end mark included, and 1000
    // to 1200 when the words reach the image's end.
    const size_t wordsEnd = layout.marker.start + layout.files[wordsFileName].size();
    layout.dictionaryEnded = wordsEnd < image.size();
    layout.dictionary = {layout.marker.start, layout.dictionaryEnded ? wordsEnd + dictionaryEndMarkSize : wordsEnd};
    const ResourceDirectory directory = *readDirectory(restored);
    layout.directoryStart = directory.start;
    const ByteRange directoryBytes{directory.start, directory.start + directorySize};
    const ByteRange testBytes{directoryPlaceTest, directoryPlaceTest + directoryPlaceTestLength};
    if (layout.dictionary.overlaps(directoryBytes) || layout.dictionary.overlaps(testBytes)) {
        result.errors = imageName + ": the dictionary's bytes (offsets 0x" + hex(layout.dictionary.begin) +
                        " to 0x" + hex(layout.dictionary.end) +
                        ") run over the resource directory or its test bytes; Diskpacker does not change "
                        "such an image\n";
        return result;
    }
    layout.reserved = {directoryBytes, testBytes, layout.dictionary};

    for (int index = 0; index < directoryEntryCount; ++index) {
        EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
        entry.slot = directory.slots[static_cast<size_t>(index)];
        entry.kind = resourceKind(index);
        entry.located = !entry.slot.empty && !liesBeyondImage(entry.slot.entry, image.size());
        if (entry.located) {
            const size_t start = entry.slot.entry.dataStart();
            // The extent never ends before it starts, even if extentEnd lies before the data
            // start.
            entry.extent = {start, std::max(start, entry.slot.entry.extentEnd())};
            // Needs the entry's kind and extent, so both are set first. Entries that are not
            // located keep empty ranges.
            entry.occupied = occupiedBytes(layout, index, entry);
        }
    }
    result.read = true;
    return result;
}
