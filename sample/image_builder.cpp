/*
 * Serializes words, rooms and sounds to bytes and lays them in an image that starts out as zeros.
 * The place calls turn their input into one byte run, test it against the directory and the two
 * test bytes, then copy it in; those taking an index also write a directory entry. All writes
 * after construction end in put, which guards only the image's end, so the tighter checks sit in
 * its callers. Resources are not compared with each other: a later one overwrites an earlier one
 * at the same offset.
 */
#include "sample/image_builder.h"

#include <stdexcept>

namespace {

// The high directory spans 0x1400 to 0x17FF and so contains the test bytes at 0x14FE; the low one
// spans 0x500 to 0x8FF and does not.
constexpr size_t highDirectory = 0x1400;
constexpr size_t lowDirectory = 0x500;
constexpr size_t directoryBytes = 256 * 4;
constexpr size_t placeTest = 0x14FE;  // two bytes: 2A 2A or F6 F6 mean "low"
constexpr uint8_t lowMark = 0x2A;
constexpr uint8_t lowMarkRotated = 0xF6;

void appendLe16(std::vector<uint8_t>& out, size_t value)
{
    if (value > 0xFFFF) {
        throw std::logic_error("a length above 65535 does not fit the format");
    }
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Ranges are half-open, so a resource that ends exactly where the directory starts does not
// overlap it.
bool overlaps(size_t start, size_t length, size_t otherStart, size_t otherLength)
{
    return start < otherStart + otherLength && otherStart < start + length;
}

}  // namespace

std::array<uint8_t, 4> encodeEntry(const EntryFields& fields, unsigned ignoredBits)
{
    if (fields.byteOffset > 511 || fields.sectorCount > 1023 || fields.startSector > 1023) {
        throw std::logic_error("entry field out of range");
    }
    const unsigned b1Ignored = (ignoredBits & 1) << 6;
    const unsigned b2Ignored = (ignoredBits >> 1 & 3) << 2;
    // The fields straddle bytes: bit 8 of the offset tops b1, and the sector count is split 6 bits
    // to b1 and 4 to b2. Offset 300, count 20 and start 600 give 2C 81 42 58.
    return {
        static_cast<uint8_t>(fields.byteOffset & 0xFF),
        static_cast<uint8_t>((fields.byteOffset >> 8) << 7 | b1Ignored | fields.sectorCount >> 4),
        static_cast<uint8_t>((fields.sectorCount & 0xF) << 4 | b2Ignored | fields.startSector >> 8),
        static_cast<uint8_t>(fields.startSector & 0xFF),
    };
}

std::vector<uint8_t> dictionaryBytes(const std::vector<Word>& words)
{
    std::vector<uint8_t> out = {0x21, 0x00, 0x01, 0x03, 0x02};
    // Each word is its text, a zero, then three bytes: {"look", 1, 0, 10} becomes 6C 6F 6F 6B 00
    // 01 00 0A.
    for (const Word& word : words) {
        out.insert(out.end(), word.text.begin(), word.text.end());
        out.push_back(0x00);
        out.push_back(word.info1);
        out.push_back(word.info2);
        out.push_back(word.code);
    }
    out.push_back(0x7B);
    out.push_back(0x00);
    return out;
}

std::vector<uint8_t> rotatedRight(std::vector<uint8_t> bytes)
{
    for (uint8_t& byte : bytes) {
        // The low bit wraps round to the top, so 0x21 becomes 0x90; the cast drops what the shift
        // by 7 pushes above bit 7.
        byte = static_cast<uint8_t>(byte >> 1 | byte << 7);
    }
    return bytes;
}

std::vector<uint8_t> roomBytes(const RoomParts& room)
{
    std::vector<uint8_t> out;
    for (const auto* area : {&room.actions, &room.idleScript, &room.inputScript, &room.messages}) {
        appendLe16(out, area->size());
    }
    // This must visit the areas in the same order as the lengths above, since nothing else tells
    // them apart. An empty area still has its zero length in the header.
    for (const auto* area : {&room.actions, &room.idleScript, &room.inputScript, &room.messages}) {
        out.insert(out.end(), area->begin(), area->end());
    }
    return out;
}

std::vector<uint8_t> soundBlockBytes(const SoundStreams& streams)
{
    std::vector<uint8_t> out;
    for (const auto& stream : streams) {
        appendLe16(out, stream.size());
    }
    for (const auto& stream : streams) {
        out.insert(out.end(), stream.begin(), stream.end());
    }
    return out;
}

std::vector<uint8_t> soundFileBytes(const std::vector<uint8_t>& stream)
{
    std::vector<uint8_t> out;
    appendLe16(out, stream.size());
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

ImageBuilder::ImageBuilder(size_t imageSize, DirectoryPlace place) : bytes_(imageSize, 0), place_(place)
{
    // Both conditions matter: a high directory needs 0x1800 bytes, while for a low one the test
    // bytes set the minimum, 0x1500.
    if (imageSize < directoryStart() + directoryBytes || imageSize < placeTest + 2) {
        throw std::logic_error("image too small to hold the directory");
    }
    if (place == DirectoryPlace::Low) {
        bytes_[placeTest] = lowMark;
        bytes_[placeTest + 1] = lowMark;
    }
}

size_t ImageBuilder::directoryStart() const
{
    return place_ == DirectoryPlace::High ? highDirectory : lowDirectory;
}

ImageBuilder& ImageBuilder::put(size_t offset, std::span<const uint8_t> data)
{
    // Testing the offset first keeps the subtraction from wrapping below zero, and subtracting
    // avoids a sum that could overflow. Empty data exactly at the end is accepted.
    if (offset > bytes_.size() || data.size() > bytes_.size() - offset) {
        throw std::logic_error("bytes past the end of the image");
    }
    std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    return *this;
}

ImageBuilder& ImageBuilder::setEntry(int index, const EntryFields& fields, unsigned ignoredBits)
{
    return setEntryBytes(index, encodeEntry(fields, ignoredBits));
}

ImageBuilder& ImageBuilder::setEntryBytes(int index, std::array<uint8_t, 4> entry)
{
    if (index < 0 || index > 255) {
        throw std::logic_error("entry index out of range");
    }
    const size_t at = directoryStart() + 4 * static_cast<size_t>(index);
    // With the directory high, entry 63 holds the two test bytes in b2, b3.
    if (at + 2 == placeTest && entry[2] == entry[3] && (entry[2] == lowMark || entry[2] == lowMarkRotated)) {
        throw std::logic_error("this entry would move the directory to 0x500");
    }
    return put(at, entry);
}

// Guards the test bytes separately because a low directory leaves them outside its own range.
void ImageBuilder::checkFree(size_t offset, size_t length) const
{
    if (overlaps(offset, length, directoryStart(), directoryBytes) || overlaps(offset, length, placeTest, 2)) {
        throw std::logic_error("resource placed over the directory or its test bytes");
    }
}

// Rotates the whole dictionary, opening entry and terminator included. It writes no directory
// entry, so the caller has to know the offset.
ImageBuilder& ImageBuilder::placeDictionary(size_t offset, const std::vector<Word>& words, WordsForm form)
{
    std::vector<uint8_t> dictionary = dictionaryBytes(words);
    if (form == WordsForm::Rotated) {
        dictionary = rotatedRight(std::move(dictionary));
    }
    checkFree(offset, dictionary.size());
    return put(offset, dictionary);
}

EntryFields ImageBuilder::placeResource(int index, const Place& place, std::span<const uint8_t> data)
{
    const size_t start = size_t{place.startSector} * imageSectorSize + place.byteOffset;
    // Rounds up, counting the bytes skipped in the first sector: 1000 bytes at byte offset 40 give
    // (40 + 1000 + 511) / 512 = 3 sectors. An explicit sectorCount replaces this and is not
    // compared with the data.
    const size_t sectorsNeeded = (place.byteOffset + data.size() + imageSectorSize - 1) / imageSectorSize;
    EntryFields fields{place.byteOffset, place.sectorCount.value_or(static_cast<uint16_t>(sectorsNeeded)),
                       place.startSector};
    checkFree(start, data.size());
    put(start, data);
    setEntry(index, fields);
    return fields;
}

EntryFields ImageBuilder::placeRoom(int index, const Place& place, const RoomParts& room,
                                    std::span<const uint8_t> picture)
{
    std::vector<uint8_t> data = roomBytes(room);
    // The header holds no length for the picture; it starts at 8 plus the sum of the four area
    // lengths. Areas of 2, 1, 1 and 3 bytes put it at byte 15.
    data.insert(data.end(), picture.begin(), picture.end());
    return placeResource(index, place, data);
}

EntryFields ImageBuilder::placeSoundBlock(int index, const Place& place, const SoundStreams& streams)
{
    return placeResource(index, place, soundBlockBytes(streams));
}

EntryFields ImageBuilder::placeView(int index, const Place& place, std::span<const uint8_t> view)
{
    return placeResource(index, place, view);
}
