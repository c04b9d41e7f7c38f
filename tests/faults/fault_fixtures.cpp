/*
 * Builds the inputs and expected results that the fault tests share, and starts the three tools on
 * them. The disk and its list of expected files come from the same constants, so a change to one
 * of those reaches both. The remaining inputs are short byte strings written out by hand.
 */
#include "tests/faults/fault_fixtures.h"

#include <algorithm>
#include <filesystem>

#include "sample/image_builder.h"

namespace {

// These constants are set up during static initialization, in no fixed order relative to other
// source files. gradedDisk and gradedDiskFiles read them, so call those two only from running
// tests, not from another file's global initializer.
const std::vector<Word> someWords = {{"look", 1, 0, 10}, {"get", 0, 2, 20}};
const RoomParts gradedRoom = {Bytes(10, 1), {0xFF}, {0xFF}, Bytes(20, 'r')};
const Bytes gradedPicture = [] {
    Bytes picture(59, 0x10);
    picture.push_back(0xFF);
    return picture;
}();
const Bytes gradedSound(80, 0x40);
const Bytes gradedView(512, 0x77);

}  // namespace

Bytes gradedDisk()
{
    ImageBuilder disk;
    disk.placeDictionary(0x600, someWords, WordsForm::Plain);
    disk.placeRoom(0, Place{20, 0, 1}, gradedRoom, gradedPicture);
    // Only the first of the four sounds has data; the other three come out as two-byte files,
    // small enough to pass any limit that SND.1 passes.
    disk.placeSoundBlock(90, Place{30}, {{gradedSound, {}, {}, {}}});
    disk.placeView(128, Place{40, 0, 1}, gradedView);
    return disk.bytes();
}

std::vector<NamedFile> gradedDiskFiles()
{
    Bytes words = dictionaryBytes(someWords);
    words.resize(words.size() - 2);  // WORDS.BIN holds no terminator
    return {{"WORDS.BIN", words},
            {"RM.0", roomBytes(gradedRoom)},
            {"PIC.0", gradedPicture},
            {"SND.1", soundFileBytes(gradedSound)},
            {"SND.2", {0, 0}},
            {"SND.3", {0, 0}},
            {"SND.4", {0, 0}},
            {"VIEW.0", gradedView}};
}

Bytes listerWords()
{
    return {'l', 'o', 'o', 'k', 0, 1, 0, 7};
}

Bytes listerRoom()
{
    // Actions: one empty sequence. Idle: a posn test calling it. Input: return.
    return {1, 0, 8, 0, 1, 0, 0, 0, 0xFF, 1, 2, 3, 4, 0xFE, 0x00, 0x00, 0xFF, 0xFF};
}

std::string listerListing()
{
    // The 1, 2, 3, 4 in listerRoom appear here as three-digit numbers, and the empty sequence
    // leaves the braces empty.
    return "; ----- Idle script\n"
           "if (posn(001,002,003,004)) {\n"
           "}\n"
           "return();\n"
           "\n"
           "; ----- Input script\n"
           "return();\n";
}

Bytes unterminatedSound()
{
    return {0x00, 0x00};
}

Bytes stoppingSound()
{
    return {0x02, 0x00, 0x00, 0x00};
}

const std::string soundWarning = "Warning: sound file did not end with a loop or stop byte!\n";

std::vector<std::string> allNames(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, and callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

RunResult diskpeeler(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options)
{
    return runProgram(DISKPEELER_PATH, args, dir.path(), options);
}

RunResult scriptlist(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options)
{
    return runProgram(SCRIPTLIST_PATH, args, dir.path(), options);
}

RunResult sndtovgm(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options)
{
    return runProgram(SNDTOVGM_PATH, args, dir.path(), options);
}
