// The real program, run in a temporary directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "sample/image_builder.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

const std::vector<Word> someWords = {{"look", 1, 0, 10}, {"get", 0, 2, 20}};
const RoomParts someRoom = {{0x01, 0x02}, {0xFF}, {0xFF}, {'h', 'i', 0}};

// The temporary directory is the program's working directory, so image names in the arguments are
// relative to it and the output files land beside the image.
RunResult peel(const TempDir& dir, const std::vector<std::string>& args)
{
    return runProgram(DISKPEELER_PATH, args, dir.path());
}

// A rotated disk with one resource of each kind.
Bytes sampleDisk()
{
    ImageBuilder disk;
    disk.placeDictionary(0x600, someWords, WordsForm::Rotated);
    disk.placeRoom(5, Place{20}, someRoom, Bytes{0x10, 0xFF});
    disk.placeSoundBlock(90, Place{30}, {{{1, 2, 3}, {}, {9}, {4}}});
    // Byte offset 500 leaves an extent of 12 bytes, which the view fills exactly. It is also the
    // last data on the disk, so cutting the image near its end damages this view alone.
    disk.placeView(130, Place{40, 500, 1}, Bytes{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    return disk.bytes();
}

// The dictionary ends in a two-byte terminator that the program leaves out of WORDS.BIN, so 22
// bytes become 20.
Bytes wordsFile()
{
    Bytes bytes = dictionaryBytes(someWords);
    bytes.resize(bytes.size() - 2);
    return bytes;
}

TEST(Diskpeeler, WritesEveryFileAndPrintsNothing)
{
    TempDir dir;
    const Bytes image = sampleDisk();
    dir.write("disk.img", image);
    // Only the first argument is used. Further ones change neither the status nor the output.
    RunResult run = peel(dir, {"disk.img", "ignored", "arguments"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // The names are in byte order, which puts capitals before the lower-case disk.img.
    EXPECT_EQ(dir.files(), (Names{"PIC.5", "RM.5", "SND.1", "SND.2", "SND.3", "SND.4", "VIEW.2", "WORDS.BIN",
                                  "disk.img"}));
    EXPECT_EQ(dir.read("WORDS.BIN"), wordsFile());
    EXPECT_EQ(dir.read("RM.5"), roomBytes(someRoom));
    EXPECT_EQ(dir.read("PIC.5"), (Bytes{0x10, 0xFF}));
    EXPECT_EQ(dir.read("SND.1"), soundFileBytes({1, 2, 3}));
    EXPECT_EQ(dir.read("SND.2"), (Bytes{0, 0}));
    EXPECT_EQ(dir.read("SND.3"), soundFileBytes({9}));
    EXPECT_EQ(dir.read("SND.4"), soundFileBytes({4}));
    EXPECT_EQ(dir.read("VIEW.2"), (Bytes{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(dir.read("disk.img"), image) << "the image file is never written";
}

TEST(Diskpeeler, OverwritesFilesOfAnEarlierRunAndLeavesOthers)
{
    TempDir dir;
    dir.write("disk.img", sampleDisk());
    // The old file is far longer than the new room of 15 bytes, so a write that did not truncate
    // it would leave EE bytes at its end.
    dir.write("RM.5", Bytes(1000, 0xEE));
    // No directory entry gives RM.6, so a file of that name has to survive the run.
    dir.write("RM.6", Bytes{1, 2});
    dir.write("notes.txt", std::string("mine"));
    RunResult run = peel(dir, {"disk.img"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.read("RM.5"), roomBytes(someRoom));
    EXPECT_EQ(dir.read("RM.6"), (Bytes{1, 2}));
    EXPECT_EQ(dir.read("notes.txt"), (Bytes{'m', 'i', 'n', 'e'}));
}

// One failing run: `prepare` fills the directory first, then the program runs with `args`, and its
// error output must equal `err` exactly.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(const TempDir&)> prepare;
    std::string err;
    Names files;  // besides those `prepare` made
};

// Status 1 covers both runs that stop early and a run that finishes with a damaged resource, so
// the files left behind are what tells them apart.
TEST(Diskpeeler, FailuresAreReportedWithStatusOne)
{
    // The image is captured by value because the returned function runs later, when the parameter
    // no longer exists.
    auto writeImage = [](Bytes image) { return [image](const TempDir& dir) { dir.write("disk.img", image); }; };
    auto fullDevice = [](const char* name) {
        return [name](const TempDir& dir) {
            dir.write("disk.img", sampleDisk());
            // On Linux every write to /dev/full fails with "No space left on device". The link
            // stands where the program will open its output, so the failure hits exactly that
            // file.
            std::filesystem::create_symlink("/dev/full", dir / name);
        };
    };
    Bytes damaged = sampleDisk();
    // Cuts off the last two bytes of the view, which starts at 40 * 512 + 500 = 0x51F4, so 10 of
    // its 12 bytes are found.
    damaged.resize(40 * 512 + 510);
    const FailureCase cases[] = {
        {"no argument", {}, [](const TempDir&) {}, "usage: Diskpeeler imagefile\n", {}},
        {"missing image", {"missing.img"}, [](const TempDir&) {}, "missing.img: No such file or directory\n", {}},
        {"image is a directory", {"sub"}, [](const TempDir& dir) { std::filesystem::create_directory(dir / "sub"); },
         "sub: Is a directory\n", {}},
        {"no dictionary", {"disk.img"}, writeImage(Bytes(0x1800, 0)), "Cannot find dictionary data.\n", {}},
        {"empty image", {"disk.img"}, writeImage(Bytes{}), "Cannot find dictionary data.\n", {}},
        {"too short for the directory", {"disk.img"}, writeImage(dictionaryBytes(someWords)),
         "disk.img: image of 22 bytes is too short to hold the resource directory: expected at least 5376 "
         "bytes\n",
         {"WORDS.BIN"}},
        {"damaged view", {"disk.img"}, writeImage(damaged),
         "VIEW.2: extent of 12 bytes at offset 0x51F4 runs past the end of the image: found 10; written cut "
         "short\n",
         {"PIC.5", "RM.5", "SND.1", "SND.2", "SND.3", "SND.4", "VIEW.2", "WORDS.BIN"}},
        {"WORDS.BIN on a full disk", {"disk.img"}, fullDevice("WORDS.BIN"), "WORDS.BIN: No space left on device\n",
         {}},
        {"RM.5 on a full disk", {"disk.img"}, fullDevice("RM.5"), "RM.5: No space left on device\n",
         {"WORDS.BIN"}},
    };
    for (const FailureCase& c : cases) {
        TempDir dir;
        c.prepare(dir);
        // Taken after `prepare` and before the run, so the image, the subdirectory and the links
        // to /dev/full count as already there and not as output.
        Names before = dir.files();
        RunResult run = peel(dir, c.args);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        Names expected = before;
        expected.insert(expected.end(), c.files.begin(), c.files.end());
        // The joined list has to be sorted again, because the directory listing it is compared
        // with is in sorted order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dir.files(), expected) << c.name;
    }
}

}  // namespace
