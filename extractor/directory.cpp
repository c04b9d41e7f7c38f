/*
 * Reads the resource directory of a disk image and passes the resources it locates to a sink as
 * files. walkDirectory decodes the whole directory first, then takes the entries in index order,
 * and the index alone chooses between the room, sound block and view extractors. These take their
 * bytes through cutAtImageEnd, so an entry that runs past the image gives a shorter file and a
 * message. A Walk carries the state they share: damage is noted and the walk goes on, while a
 * failed write stops it.
 */
#include "extractor/directory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "common/byte_reader.h"
#include "common/printf_format.h"
#include "common/report.h"

namespace {

// One walk over the directory: the image, where files go, what is reported.
struct Walk {
    std::span<const uint8_t> image;
    const FileSink& sink;
    std::string& messages;
    // Set by reportDamage. It affects only the final outcome, not the course of the walk.
    bool damaged = false;
    // Set by writeOut; the loop in walkDirectory tests it before each entry.
    bool failed = false;
};

// The `length` bytes from `start`, cut at the end of the image.
std::span<const uint8_t> cutAtImageEnd(std::span<const uint8_t> image, size_t start, size_t length)
{
    // This test comes first because image.size() - start would wrap for a start past the end.
    if (start >= image.size()) {
        return {};
    }
    return image.subspan(start, std::min(length, image.size() - start));
}

// A line on standard error about an entry the image does not hold whole,
// or whose extent does not hold it.
KIT_PRINTF_FORMAT(2, 3) void reportDamage(Walk& walk, const char* format, ...)
{
    // vsnprintf cuts a longer message to 255 characters. The newline is added afterwards, so even
    // a cut message ends its line.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    walk.messages += line;
    walk.messages += '\n';
    walk.damaged = true;
}

// Must agree with writeCut, which writes no file for an empty span.
const char* writtenOrNot(std::span<const uint8_t> cut)
{
    return cut.empty() ? "not written" : "written cut short";
}

// `parts` go to the sink together under one name. A result other than 0 is taken as a system error
// number; it is reported and marks the walk as failed, so callers need only stop on false.
bool writeOut(Walk& walk, const std::string& name, std::initializer_list<std::span<const uint8_t>> parts)
{
    int error = walk.sink.write(name, parts);
    if (error != 0) {
        walk.messages += systemErrorLine(name, error);
        walk.failed = true;
        return false;
    }
    return true;
}

// A file the image may hold only in part: written with what there is.
bool writeCut(Walk& walk, const std::string& name, std::span<const uint8_t> bytes)
{
    // Having nothing to write is no failure: the result is true and the walk goes on.
    return bytes.empty() || writeOut(walk, name, {bytes});
}

// The picture behind a room runs through the first FF within the extent.
void extractPicture(Walk& walk, int index, const DirectoryEntry& entry, size_t roomLength)
{
    std::string name = pictureFileName(index);
    // Cannot wrap: extractRoom returns early when the room is longer than its extent. A room that
    // fills its extent exactly leaves 0 bytes to search, hence no picture.
    const size_t searchLength = entry.extentLength() - roomLength;
    std::span<const uint8_t> search = cutAtImageEnd(walk.image, entry.dataStart() + roomLength, searchLength);
    auto end = std::find(search.begin(), search.end(), pictureEndByte);
    if (end != search.end()) {
        // The + 1 takes in the end byte itself: found at index 9, it gives a file of 10 bytes.
        writeOut(walk, name, {search.first(static_cast<size_t>(end - search.begin()) + 1)});
        return;
    }
    // A missing end byte counts as damage only if the image ended before the extent did; a fully
    // searched extent without one is normal.
    if (search.size() < searchLength) {
        reportDamage(walk,
                     "%s: no picture end byte %02X before the end of the image at offset 0x%zX: expected "
                     "one by the end of the extent at 0x%zX; %s",
                     name.c_str(), pictureEndByte, walk.image.size(), entry.extentEnd(), writtenOrNot(search));
        writeCut(walk, name, search);
    }
    // Otherwise the room has no picture behind it.
}

// Goes in steps that depend on each other: the header gives the room's length, and the room's
// length gives the place where the picture starts.
void extractRoom(Walk& walk, int index, const DirectoryEntry& entry)
{
    std::string name = roomFileName(index);
    const size_t start = entry.dataStart();
    std::span<const uint8_t> header = cutAtImageEnd(walk.image, start, roomHeaderSize);
    std::optional<size_t> length = roomLength(header);
    if (!length) {
        reportDamage(walk,
                     "%s: room header at offset 0x%zX cut short by the end of the image: expected %zu bytes, "
                     "found %zu; %s",
                     name.c_str(), start, roomHeaderSize, header.size(), writtenOrNot(header));
        writeCut(walk, name, header);
        return;
    }
    const size_t roomLength = *length;
    // One line per room: a room the image cuts short has no picture behind
    // it in the image, whatever its extent says.
    std::span<const uint8_t> room = cutAtImageEnd(walk.image, start, roomLength);
    // Both can hold at once. Then only the cut is reported, as it is tested first.
    const bool cut = room.size() < roomLength;
    const bool overlong = roomLength > entry.extentLength();
    if (cut) {
        reportDamage(walk, "%s: room of %zu bytes at offset 0x%zX runs past the end of the image: found %zu; %s",
                     name.c_str(), roomLength, start, room.size(), writtenOrNot(room));
    } else if (overlong) {
        reportDamage(walk, "%s: room of %zu bytes is longer than its extent of %zu bytes; no picture looked for",
                     name.c_str(), roomLength, entry.extentLength());
    }
    // A room longer than its extent is still written whole, by the length in its header. Only the
    // picture is given up, since no bytes of the extent remain for it.
    if (!writeOut(walk, name, {room}) || cut || overlong) {
        return;
    }
    extractPicture(walk, index, entry, roomLength);
}

// The lengths lie at offsets 0, 2, 4 and 6 of the block, and the streams follow one another from
// offset 8. With lengths 100 and 50, the first stream is at 8, the second at 108 and the third at
// 158. The entry's sector count is not consulted, so a stream may run past the extent unreported.
void extractSoundBlock(Walk& walk, int index, const DirectoryEntry& entry)
{
    const size_t start = entry.dataStart();
    size_t cursor = start + soundBlockHeaderSize;
    for (int stream = 0; stream < soundsPerBlock; ++stream) {
        std::string name = soundFileName(index, stream);
        // Each file begins with its stream's length from the block header.
        const size_t lengthAt = start + soundLengthSize * static_cast<size_t>(stream);
        std::span<const uint8_t> length = cutAtImageEnd(walk.image, lengthAt, soundLengthSize);
        if (length.size() < soundLengthSize) {
            // The streams lie behind the header, so beyond the image too.
            reportDamage(walk,
                         "%s: stream length at offset 0x%zX cut short by the end of the image: expected %zu "
                         "bytes, found %zu; %s",
                         name.c_str(), lengthAt, soundLengthSize, length.size(), writtenOrNot(length));
            if (!writeCut(walk, name, length)) {
                return;
            }
            continue;
        }
        const size_t streamLength = ByteReader{length}.le16();
        std::span<const uint8_t> bytes = cutAtImageEnd(walk.image, cursor, streamLength);
        if (bytes.size() < streamLength) {
            reportDamage(walk,
                         "%s: stream of %zu bytes at offset 0x%zX runs past the end of the image: found %zu; "
                         "written cut short",
                         name.c_str(), streamLength, cursor, bytes.size());
        }
        // The length bytes go out as the image has them, even before a stream that was cut, so the
        // file then states more bytes than it holds. A stream of length 0 gives a file of just
        // these two bytes.
        if (!writeOut(walk, name, {length, bytes})) {
            return;
        }
        // Moves by the stated length, not by the bytes found. After a cut stream the cursor is
        // thus past the image, and later streams with a length above 0 are reported as well.
        cursor += streamLength;
    }
}

void extractView(Walk& walk, int index, const DirectoryEntry& entry)
{
    std::string name = viewFileName(index);
    // A view's length is not read from its data: the file takes everything up to the end of the
    // extent. For a decoded entry this is 0 only when the sector count is 0, as the byte offset is
    // at most 511 and one sector has 512 bytes.
    const size_t length = entry.extentLength();
    if (length == 0) {
        reportDamage(walk, "%s: extent of no bytes: %u sectors from byte offset %u; not written", name.c_str(),
                     unsigned{entry.sectorCount}, unsigned{entry.byteOffset});
        return;
    }
    std::span<const uint8_t> view = cutAtImageEnd(walk.image, entry.dataStart(), length);
    if (view.size() < length) {
        reportDamage(walk, "%s: extent of %zu bytes at offset 0x%zX runs past the end of the image: found %zu; %s",
                     name.c_str(), length, entry.dataStart(), view.size(), writtenOrNot(view));
    }
    writeCut(walk, name, view);
}

}  // namespace

// Entries 0 to 89 are rooms, 90 to 126 sound blocks, 127 is unused and 128 to 255 are views. The
// tests rely on this ascending order, and the index is not checked against the directory's size.
ResourceKind resourceKind(int entryIndex)
{
    if (entryIndex < firstSoundEntry) {
        return ResourceKind::Room;
    }
    if (entryIndex < unusedEntry) {
        return ResourceKind::SoundBlock;
    }
    if (entryIndex == unusedEntry) {
        return ResourceKind::Unused;
    }
    return ResourceKind::View;
}

// All four bytes must have the same one of the two values; a mix such as 2A 2A 00 00 is decoded
// like other entries.
bool isEmptyEntry(EntryBytes entry)
{
    auto allAre = [&](uint8_t value) {
        return std::all_of(entry.begin(), entry.end(), [&](uint8_t byte) { return byte == value; });
    };
    return allAre(emptyEntryStars) || allAre(emptyEntryZeros);
}

// Bytes 10 80 52 03 give byteOffset 0x110 (272), sectorCount 5 and startSector 0x203 (515). The
// 0x3FF masks drop the neighbouring field's bits along with the ignored ones.
DirectoryEntry decodeEntry(EntryBytes entry)
{
    const unsigned b0 = entry[0], b1 = entry[1], b2 = entry[2], b3 = entry[3];
    DirectoryEntry decoded;
    decoded.byteOffset = static_cast<uint16_t>(b0 | (b1 & 0x80) << 1);
    decoded.sectorCount = static_cast<uint16_t>((b1 << 8 | b2) >> 4 & 0x3FF);
    decoded.startSector = static_cast<uint16_t>((b2 << 8 | b3) & 0x3FF);
    return decoded;
}

// The reverse of decodeEntry: 272, 5 and 515 become 10 80 52 03 again if the ignored bits are 0. A
// value too large for its field loses its high bits without notice, so a byteOffset of 512 is
// stored as 0.
std::array<uint8_t, directoryEntrySize> encodeDirectoryEntry(const DirectoryEntry& entry,
                                                             EntryBytes keepIgnoredBitsOf)
{
    const unsigned offset = entry.byteOffset, count = entry.sectorCount, sector = entry.startSector;
    return {
        static_cast<uint8_t>(offset & 0xFF),
        static_cast<uint8_t>((offset >> 8 & 1) << 7 | (keepIgnoredBitsOf[1] & ignoredBitsOfB1) | (count >> 4 & 0x3F)),
        static_cast<uint8_t>((count & 0xF) << 4 | (keepIgnoredBitsOf[2] & ignoredBitsOfB2) | (sector >> 8 & 3)),
        static_cast<uint8_t>(sector & 0xFF),
    };
}

bool liesBeyondImage(const DirectoryEntry& entry, size_t imageSize)
{
    // Data that starts exactly at the image's end does not count as beyond it, so such an entry is
    // reported as damaged instead of being skipped.
    return entry.dataStart() > imageSize;
}

std::optional<ResourceDirectory> readDirectory(std::span<const uint8_t> image)
{
    std::optional<size_t> start = findDirectory(image);
    if (!start) {
        return std::nullopt;
    }
    ResourceDirectory directory;
    directory.start = *start;
    // The subspan stays within the image because findDirectory has checked that the whole
    // directory fits.
    ByteReader entries{image.subspan(*start, directorySize)};
    for (DirectorySlot& slot : directory.slots) {
        EntryBytes bytes = entries.take(directoryEntrySize).first<directoryEntrySize>();
        // The raw bytes are kept beside the decoded entry, since decoding loses the ignored bits.
        std::copy(bytes.begin(), bytes.end(), slot.bytes.begin());
        slot.empty = isEmptyEntry(bytes);
        if (!slot.empty) {
            slot.entry = decodeEntry(bytes);
        }
    }
    return directory;
}

std::optional<size_t> roomLength(std::span<const uint8_t> roomStart)
{
    ByteReader header{roomStart};
    size_t length = roomHeaderSize;
    for (size_t area = 0; area < roomAreaCount; ++area) {
        length += header.le16();
    }
    // Checked once after all the reads, so a sum made from a short header is not returned. Only
    // the header has to be in the span; the length may well exceed it, and extractRoom compares it
    // with the image itself.
    if (header.ranOut) {
        return std::nullopt;
    }
    return length;
}

std::optional<size_t> findDirectory(std::span<const uint8_t> image)
{
    ByteReader test{image};
    test.skip(directoryPlaceTest);
    const uint8_t first = test.u8();
    const uint8_t second = test.u8();
    if (test.ranOut) {
        return std::nullopt;
    }
    // Both bytes must carry the same mark: 2A followed by F6 selects the high directory.
    const bool low = first == second && (first == lowDirectoryMark || first == lowDirectoryMarkRotated);
    const size_t start = low ? lowDirectoryStart : highDirectoryStart;
    // The high directory needs 0x1400 + 0x400 = 0x1800 bytes, so an image of 0x1500 to 0x17FF
    // bytes passes the test bytes but may still fail here.
    if (image.size() < start + directorySize) {
        return std::nullopt;
    }
    return start;
}

std::string roomFileName(int entryIndex)
{
    return "RM." + std::to_string(entryIndex - firstRoomEntry);
}

// Takes its number from the same entry as roomFileName, so PIC.7 is the picture behind RM.7.
std::string pictureFileName(int entryIndex)
{
    return "PIC." + std::to_string(entryIndex - firstRoomEntry);
}

std::string soundFileName(int entryIndex, int stream)
{
    // Entry 90 holds SND.1 to SND.4, entry 91 SND.5 to SND.8, and so on.
    return "SND." + std::to_string(soundsPerBlock * (entryIndex - firstSoundEntry) + 1 + stream);
}

std::string viewFileName(int entryIndex)
{
    return "VIEW." + std::to_string(entryIndex - firstViewEntry);
}

WalkOutcome walkDirectory(const std::string& imageName, std::span<const uint8_t> image, const FileSink& sink,
                          std::string& messages)
{
    std::optional<ResourceDirectory> directory = readDirectory(image);
    if (!directory) {
        // Only the high directory can be missing once the test bytes are
        // there: the low one ends well before them.
        const size_t testEnd = directoryPlaceTest + directoryPlaceTestLength;
        // An image under 5376 bytes is told it needs those, since its test bytes cannot be read
        // yet; a longer one is told 6144, the end of the high directory.
        const size_t needed = image.size() < testEnd ? testEnd : highDirectoryStart + directorySize;
        messages += imageName + ": image of " + std::to_string(image.size()) +
                    " bytes is too short to hold the resource directory: expected at least " +
                    std::to_string(needed) + " bytes\n";
        return WalkOutcome::Failed;
    }
    Walk walk{image, sink, messages};
    for (int index = 0; index < directoryEntryCount && !walk.failed; ++index) {
        const DirectorySlot& slot = directory->slots[static_cast<size_t>(index)];
        // Skipped without a message and without marking damage, so an image whose directory also
        // serves other disks can still come out as Complete.
        if (slot.empty || liesBeyondImage(slot.entry, image.size())) {
            continue;
        }
        const DirectoryEntry& entry = slot.entry;
        switch (resourceKind(index)) {
        case ResourceKind::Room:
            extractRoom(walk, index, entry);
            break;
        case ResourceKind::SoundBlock:
            extractSoundBlock(walk, index, entry);
            break;
        case ResourceKind::Unused:
            break;
        case ResourceKind::View:
            extractView(walk, index, entry);
            break;
        }
    }
    // Failure outranks damage when both occurred.
    if (walk.failed) {
        return WalkOutcome::Failed;
    }
    return walk.damaged ? WalkOutcome::Damaged : WalkOutcome::Complete;
}
