/*
 * Makes one large disk image in memory out of generated rooms and a dictionary of invented words.
 * The image goes back together with the signatures the rooms were generated from and the same
 * signatures written as "#action" lines. It is built on the first request and then shared, so
 * later callers get a reference to the same constant object.
 */
#include "tests/site/full_disk.h"

#include <array>

#include "sample/image_builder.h"
#include "tests/guesser/generated_disk.h"

namespace {

// As many sequences as 90 rooms can hold when the last must start within
// the 1024 sectors a directory entry reaches: about 470 KiB of rooms.
constexpr DiskShape fullShape{90, 90, 60, 100, 8};
constexpr uint32_t diskSeed = 2024;
constexpr int wordGroups = 50;
constexpr int wordsPerGroup = 4;
constexpr uint16_t firstRoomSector = 20;  // behind the directory and the dictionary

// Indexed by the value of ArgType, so the order here must follow that enum. None's entry is never
// printed, as definitions skips it.
constexpr std::array<const char*, 5> argTypeWords = {"", "NUM", "VAR", "OBJECT", "MSGOFS"};

std::string definitions(const NameTables& names)
{
    std::string text;
    for (size_t code = 0; code < numberedNames; ++code) {
        const ActionSignature& action = names.actions[code];
        if (!action.name) {
            continue;
        }
        // With arguments NUM and VAR, code 7 becomes "#action a7(NUM, VAR) 7"; without arguments
        // the parentheses go too, giving "#action a7 7".
        text += "#action " + *action.name;
        std::string args;
        for (ArgType type : action.args) {
            if (type != ArgType::None) {
                args += (args.empty() ? "" : ", ") + std::string(argTypeWords[static_cast<size_t>(type)]);
            }
        }
        text += (args.empty() ? "" : "(" + args + ")") + " " + std::to_string(code) + "\n";
    }
    return text;
}

FullSiteDisk makeFullDisk()
{
    const GeneratedDisk generated = generatedDisk(diskSeed, fullShape);
    ImageBuilder disk;
    std::vector<Word> words;
    for (int group = 1; group <= wordGroups; ++group) {
        // The names run from "word1x0" to "word50x3". The group is stored in a byte, so wordGroups
        // must stay below 256.
        for (int word = 0; word < wordsPerGroup; ++word) {
            words.push_back({"word" + std::to_string(group) + "x" + std::to_string(word), 1, 0,
                             static_cast<uint8_t>(group)});
        }
    }
    disk.placeDictionary(12 * imageSectorSize, words, WordsForm::Rotated);
    // Each room with a one-byte picture, packed one behind the other.
    size_t offset = firstRoomSector * imageSectorSize;
    for (size_t index = 0; index < generated.rooms.size(); ++index) {
        std::vector<uint8_t> resource = generated.rooms[index];
        resource.push_back(0xFF);
        // Rooms need not start on a sector boundary: the running byte offset is split into a
        // sector and the remainder within it.
        disk.placeResource(static_cast<int>(index),
                           Place{static_cast<uint16_t>(offset / imageSectorSize),
                                 static_cast<uint16_t>(offset % imageSectorSize)},
                           resource);
        offset += resource.size();
    }
    return {disk.bytes(), generated.truth, definitions(generated.truth)};
}

}  // namespace

const FullSiteDisk& fullSiteDisk()
{
    static const FullSiteDisk disk = makeFullDisk();
    return disk;
}
