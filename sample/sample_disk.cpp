#include "sample/sample_disk.h"

#include <string>

namespace {

// Sector 10 and 11 hold the directory; everything else starts at sector 12.
constexpr size_t dictionaryOffset = 12 * imageSectorSize;
constexpr uint16_t firstRoomSector = 16;
constexpr uint16_t firstSoundSector = 40;
constexpr uint16_t firstViewSector = 60;
constexpr uint16_t sectorsApart = 4;
constexpr int firstViewEntry = 128;  // VIEW.n is directory entry 128 + n

// Some resources begin inside their first sector, as they do on the real disk.
uint16_t byteOffsetFor(size_t index)
{
    return static_cast<uint16_t>(index % 2 == 1 ? 40 * index : 0);
}

}  // namespace

std::vector<uint8_t> sampleDiskImage(const SampleGame& game)
{
    ImageBuilder disk;
    disk.placeDictionary(dictionaryOffset, game.words, WordsForm::Rotated);
    for (size_t i = 0; i < game.rooms.size(); ++i) {
        const SampleRoom& room = game.rooms[i];
        Place place{static_cast<uint16_t>(firstRoomSector + i * sectorsApart), byteOffsetFor(i)};
        disk.placeRoom(room.number, place, room.room, room.picture);
    }
    for (size_t i = 0; i < game.sounds.size(); ++i) {
        const SampleSoundBlock& block = game.sounds[i];
        Place place{static_cast<uint16_t>(firstSoundSector + i * sectorsApart), byteOffsetFor(i)};
        disk.placeSoundBlock(block.entry, place, block.streams);
    }
    for (size_t i = 0; i < game.views.size(); ++i) {
        const SampleView& view = game.views[i];
        // A view is its entry's whole extent, so it starts on a sector.
        Place place{static_cast<uint16_t>(firstViewSector + i * sectorsApart)};
        disk.placeView(firstViewEntry + view.number, place, view.bytes);
    }
    return disk.bytes();
}

std::vector<uint8_t> sampleGd3Info()
{
    // Game, game in another language, system, system in another language,
    // author, author in another language, date, who made the VGM, notes.
    const char* lines[] = {
        "Peeler's Keep (sample game)", "", "SN76489 PSG", "", "The disk peeler kit", "",
        "2026", "sndtovgm", "Made by the sample disk builder of the kit.",
    };
    std::vector<uint8_t> text = {0xff, 0xfe};  // the byte-order mark
    auto put = [&text](char c) {
        text.push_back(static_cast<uint8_t>(c));
        text.push_back(0);
    };
    for (const char* line : lines) {
        for (const char* c = line; *c != '\0'; ++c) {
            put(*c);
        }
        put('\r');
        put('\n');
    }
    return text;
}
