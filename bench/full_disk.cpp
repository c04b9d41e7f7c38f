/*
 * Lays out the disk through one ImageBuilder, a running sector number placing each entry right
 * behind the one before. The image is built on the first call; later calls return the same bytes.
 */
#include "bench/full_disk.h"

#include <string>

#include "sample/image_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes filled(size_t length, uint8_t seed)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 0xFF);  // never FF
    }
    return bytes;
}

Bytes fullDisk()
{
    ImageBuilder disk;
    std::vector<Word> words;
    for (int i = 0; i < 200; ++i) {
        words.push_back({"word" + std::to_string(i), 0, 0, static_cast<uint8_t>(i)});
    }
    disk.placeDictionary(12 * 512, words, WordsForm::Rotated);
    // Carried through all the loops: rooms start at 20, sounds at 290, entry 127 at 438, views at
    // 439.
    uint16_t sector = 20;
    for (int index = 0; index < 90; ++index, sector += 3) {
        Bytes picture = filled(500, static_cast<uint8_t>(index));
        picture.push_back(0xFF);
        RoomParts room = {filled(300, 1), filled(200, 2), filled(300, 3), filled(200, 4)};
        // The 8-byte header, 1000 bytes of areas and 501 of picture make 1509, within the 1536 of
        // three sectors.
        disk.placeRoom(index, Place{sector, 0, 3}, room, picture);
    }
    for (int index = 90; index < 127; ++index, sector += 4) {
        disk.placeSoundBlock(index, Place{sector}, {{filled(500, 5), filled(500, 6), filled(500, 7), filled(450, 8)}});
    }
    disk.placeView(127, Place{sector++, 0, 1}, filled(512, 9));
    for (int index = 128; index < 256; ++index, sector += 4) {
        disk.placeView(index, Place{sector, 0, 4}, filled(4 * 512, 10));
    }
    return disk.bytes();
}

}  // namespace

const std::vector<uint8_t>& fullDiskImage()
{
    static const Bytes image = fullDisk();
    return image;
}
