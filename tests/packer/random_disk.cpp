#include "tests/packer/random_disk.h"

#include <algorithm>

#include "sample/image_builder.h"

namespace {

constexpr uint8_t formatted = 0xF6;
constexpr size_t sector = imageSectorSize;

unsigned below(std::mt19937& random, unsigned count)
{
    return static_cast<unsigned>(random() % count);
}

bool oneIn(std::mt19937& random, unsigned count)
{
    return below(random, count) == 0;
}

// Random bytes; a picture's body and anything else may not hold FF.
Bytes randomBytes(std::mt19937& random, size_t length, bool withoutFF = false)
{
    Bytes bytes(length);
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(below(random, withoutFF ? 255 : 256));
    }
    return bytes;
}

RoomParts randomRoom(std::mt19937& random, size_t length)
{
    // The header is 8 bytes; the rest spread over the four areas.
    const size_t body = length > 8 ? length - 8 : 0;
    const size_t actions = below(random, static_cast<unsigned>(body + 1));
    const size_t idle = below(random, static_cast<unsigned>(body - actions + 1));
    const size_t input = below(random, static_cast<unsigned>(body - actions - idle + 1));
    return {randomBytes(random, actions), randomBytes(random, idle), randomBytes(random, input),
            randomBytes(random, body - actions - idle - input)};
}

Bytes randomPicture(std::mt19937& random, size_t length)
{
    Bytes picture = randomBytes(random, length > 0 ? length - 1 : 0, true);
    picture.push_back(0xFF);
    return picture;
}

Bytes randomSoundStream(std::mt19937& random, size_t length)
{
    return randomBytes(random, length);
}

size_t smallSize(std::mt19937& random, unsigned most)
{
    return below(random, most);
}

// Resource bytes for entry `index`, and whether a room has a picture.
Bytes randomResource(std::mt19937& random, int index, bool& pictureless)
{
    pictureless = false;
    if (index < 90) {
        Bytes room = roomBytes(randomRoom(random, 8 + smallSize(random, 700)));
        pictureless = oneIn(random, 4);
        if (!pictureless) {
            Bytes picture = randomPicture(random, 1 + smallSize(random, 600));
            room.insert(room.end(), picture.begin(), picture.end());
        }
        return room;
    }
    if (index < 127) {
        SoundStreams streams;
        for (Bytes& stream : streams) {
            stream = randomSoundStream(random, smallSize(random, oneIn(random, 3) ? 4 : 400));
        }
        return soundBlockBytes(streams);
    }
    return randomBytes(random, 1 + smallSize(random, 1500));
}

std::vector<Word> randomWords(std::mt19937& random)
{
    std::vector<Word> words;
    for (unsigned count = 1 + below(random, 30); count > 0; --count) {
        std::string text;
        for (unsigned letters = 1 + below(random, 8); letters > 0; --letters) {
            text += static_cast<char>('a' + below(random, 26));
        }
        words.push_back({text, static_cast<uint8_t>(below(random, 4)), 0, static_cast<uint8_t>(1 + below(random, 200))});
    }
    return words;
}

}  // namespace

RandomDisk randomDisk(std::mt19937& random)
{
    // Short images leave the entries that point past them on another disk.
    const bool shortImage = oneIn(random, 4);
    const size_t imageSize = shortImage ? (300 + below(random, 100)) * sector + below(random, 2) * 100 : diskImageSize;
    const DirectoryPlace place = oneIn(random, 3) ? DirectoryPlace::Low : DirectoryPlace::High;
    ImageBuilder disk(imageSize, place);
    const size_t directory = disk.directoryStart();

    // Everything but the directory and its test bytes as freshly formatted,
    // then the boot code and the engine in sectors no entry names.
    Bytes blank(imageSize, formatted);
    disk.put(0, std::span(blank).first(directory));
    disk.put(directory + 1024, std::span(blank).subspan(directory + 1024));
    if (place == DirectoryPlace::Low) {
        const uint8_t mark = oneIn(random, 2) ? 0x2A : formatted;
        disk.put(0x14FE, Bytes{mark, mark});
    }
    disk.put(0, randomBytes(random, 2 * sector));

    const size_t dictionary = 12 * sector + (oneIn(random, 2) ? below(random, 200) : 0);
    disk.placeDictionary(dictionary, randomWords(random), oneIn(random, 2) ? WordsForm::Rotated : WordsForm::Plain);

    // The entries in use, in a random order on the disk.
    std::vector<int> entries;
    for (int index = 0; index < 256; ++index) {
        if (index != 127 && oneIn(random, 12)) {
            entries.push_back(index);
        }
    }
    std::shuffle(entries.begin(), entries.end(), random);
    size_t cursor = 16 * sector;
    for (int index : entries) {
        bool pictureless = false;
        Bytes data = randomResource(random, index, pictureless);
        if (!oneIn(random, 3)) {
            // In sectors of its own, sometimes behind a gap of free ones.
            cursor = (cursor + sector - 1) / sector * sector + below(random, 3) * sector;
            cursor += oneIn(random, 2) ? below(random, 300) : 0;
        }
        if (cursor + data.size() + sector > imageSize || cursor / sector > 1000) {
            break;
        }
        const uint16_t start = static_cast<uint16_t>(cursor / sector);
        const uint16_t offset = static_cast<uint16_t>(cursor % sector);
        const uint16_t count = static_cast<uint16_t>((offset + data.size() + sector - 1) / sector);
        disk.put(cursor, data);
        // Entry 63 of a high directory holds the test bytes: its ignored
        // bits stay clear, so that it cannot read as "**" or F6 F6.
        const bool testBytes = place == DirectoryPlace::High && index == 63;
        disk.setEntry(index, {offset, count, start}, testBytes ? 0 : below(random, 8));
        cursor += data.size();
        if ((pictureless || index >= 128) && oneIn(random, 2)) {
            // The rest of the last sector to itself; else the next resource
            // begins there, inside its extent.
            cursor = (size_t{start} + count) * sector;
        }
    }
    // Code that no entry names, among the data.
    const size_t code = (cursor / sector + 2) * sector;
    if (code + sector <= imageSize && oneIn(random, 2)) {
        disk.put(code, randomBytes(random, sector));
    }
    if (oneIn(random, 2)) {
        disk.setEntry(127, {0, 1, 15});  // entry 127 in use: it names a sector, yet nothing is extracted
    }

    RandomDisk result;
    for (int index = 0; index < 256; ++index) {
        const bool used = std::find(entries.begin(), entries.end(), index) != entries.end();
        if (used || index == 127) {
            continue;
        }
        if (shortImage && oneIn(random, 6)) {
            // On another disk: beyond this image, but within what an entry reaches.
            const uint16_t start = static_cast<uint16_t>(imageSize / sector + 1 + below(random, 100));
            disk.setEntry(index, {static_cast<uint16_t>(below(random, 512)), 3, start});
            continue;
        }
        const bool stars = oneIn(random, 3) && !(place == DirectoryPlace::High && index == 63);
        if (stars) {
            disk.setEntryBytes(index, {0x2A, 0x2A, 0x2A, 0x2A});
        }
        result.emptyEntries.push_back(index);
    }
    result.image = disk.bytes();
    return result;
}

Bytes editedFile(std::mt19937& random, const std::string& name, const Bytes& original, Edit edit)
{
    size_t size = original.size();
    switch (edit) {
    case Edit::Shorter:
        size = size > 0 ? below(random, static_cast<unsigned>(size)) : 0;
        break;
    case Edit::SameSize:
        break;
    case Edit::LittleLonger:
        size += 1 + below(random, 40);
        break;
    case Edit::MuchLonger:
        size += 600 + below(random, 2500);
        break;
    }
    if (name.starts_with("RM.")) {
        return roomBytes(randomRoom(random, std::max<size_t>(size, 8)));
    }
    if (name.starts_with("PIC.")) {
        return randomPicture(random, std::max<size_t>(size, 1));
    }
    if (name.starts_with("SND.")) {
        return soundFileBytes(randomSoundStream(random, std::min<size_t>(size > 2 ? size - 2 : 0, 65535)));
    }
    if (name == "WORDS.BIN") {
        // Never longer than the dictionary's place: the words, some letters changed.
        Bytes words = original;
        words.resize(std::max<size_t>(5, std::min(size, original.size())));
        for (size_t at = 5; at < words.size(); ++at) {
            if (words[at] >= 'a' && words[at] <= 'z' && oneIn(random, 3)) {
                words[at] = static_cast<uint8_t>('a' + below(random, 26));
            }
        }
        // A cut may leave a word without its end; no 7B 00 can appear.
        return words;
    }
    return randomBytes(random, size);
}

NamedFiles randomEdits(std::mt19937& random, const NamedFiles& extracted, const std::vector<int>& emptyEntries)
{
    NamedFiles folder;
    for (const auto& [name, bytes] : extracted) {
        if (oneIn(random, 4)) {
            const Edit edit = static_cast<Edit>(below(random, 4));
            Bytes edited = editedFile(random, name, bytes, edit);
            if (edited != bytes) {
                folder[name] = std::move(edited);
            }
        }
    }
    for (int index : emptyEntries) {
        if (!oneIn(random, 40)) {
            continue;
        }
        if (index < 90) {
            folder["RM." + std::to_string(index)] = roomBytes(randomRoom(random, 8 + smallSize(random, 300)));
            if (!oneIn(random, 4)) {
                folder["PIC." + std::to_string(index)] = randomPicture(random, 1 + smallSize(random, 300));
            }
        } else if (index < 127) {
            // Some of the block's sounds; the others come as streams of no events.
            for (int stream = 0; stream < 4; ++stream) {
                if (!oneIn(random, 3)) {
                    folder["SND." + std::to_string(4 * (index - 90) + 1 + stream)] =
                        soundFileBytes(randomSoundStream(random, smallSize(random, 300)));
                }
            }
        } else {
            folder["VIEW." + std::to_string(index - 128)] = randomBytes(random, 1 + smallSize(random, 1500));
        }
    }
    return folder;
}
