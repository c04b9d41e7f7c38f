// The real Diskpacker beside the real Diskpeeler, in temporary folders: the
// sample disk's road with a room that grows, random edits of random disks,
// a patch that shares the change, and what the program refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "sample/sample_disk.h"
#include "tests/packer/repack_check.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs with dir as the working directory, since the program looks for the changed files there;
// image names such as ../sample.img are relative to it too.
RunResult diskpacker(const fs::path& dir, const std::vector<std::string>& args, const RunOptions& options = {})
{
    return runProgram(DISKPACKER_PATH, args, dir, options);
}

RunResult diskpeeler(const fs::path& dir, const std::vector<std::string>& args)
{
    return runProgram(DISKPEELER_PATH, args, dir);
}

// Expects only plain files in dir, since each entry is opened and read as bytes. Keying by name
// makes the order of the directory listing irrelevant.
NamedFiles filesIn(const fs::path& dir)
{
    NamedFiles files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = Bytes(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Files of the same name are replaced whole and others in the folder stay, so a test can lay a few
// edits over an extracted folder.
void writeFiles(const fs::path& dir, const NamedFiles& files)
{
    for (const auto& [name, bytes] : files) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    }
}

// RM.1 of the sample, its last message ("Under the altar cloth: a coin!")
// made longer: the text goes in before the message's closing 0, and the
// header's message length grows by as much, so no offset moves.
Bytes grownRoom(Bytes room, const std::string& more)
{
    room.insert(room.end() - 1, more.begin(), more.end());
    // The length is stored low byte first in bytes 6 and 7, so growth by 400 (0x190) can change
    // both; a sum above 65535 would lose its upper bits.
    const size_t messages = (room[6] | room[7] << 8) + more.size();
    room[6] = static_cast<uint8_t>(messages);
    room[7] = static_cast<uint8_t>(messages >> 8);
    return room;
}

// The sample disk extracted into disk/, beside the image.
struct SampleFolder {
    // Declared before disk because members are initialised in this order and disk is built from
    // dir.
    TempDir dir;
    fs::path disk = dir / "disk";
    SampleFolder()
    {
        dir.write("sample.img", sampleDiskImage(sampleGame()));
        fs::create_directory(disk);
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and can't
        // be used in a constructor.
        EXPECT_EQ(diskpeeler(disk, {"../sample.img"}).status, 0);
    }
};

TEST(Diskpacker, SampleRoadTheGrownRoomComesBackAndNothingElseChanges)
{
    SampleFolder sample;
    const NamedFiles before = filesIn(sample.disk);
    // The extracted room and its picture come to 223 bytes; 400 more make 623, which is over the
    // 472 bytes at its place and needs two sectors.
    const NamedFiles folder = {{"RM.1", grownRoom(before.at("RM.1"), std::string(400, '!'))}};
    writeFiles(sample.disk, folder);

    // The sample disk holds no F6 sector: its zeros are offered, and the
    // sectors are named free.
    RunResult refused = diskpacker(sample.disk, {"../sample.img", "../new.img"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "RM.1 with PIC.1: 623 bytes do not fit: its place (sector 20) has room for 472 bytes; the "
                           "free space is 1 sector, at most 1 in a row (512 bytes), and it needs 2 in a row (1024 "
                           "bytes); sectors 65 to 1023 hold only 00 and no entry names them: to use them, add "
                           "--free-sectors 65-1023\n");
    EXPECT_FALSE(sample.dir.exists("new.img"));

    // Sectors 100 to 199 lie within the range of zeros that the refusal offered, so naming them is
    // enough, and the room goes to the first of them.
    RunResult packed = diskpacker(sample.disk, {"--free-sectors", "100-199", "../sample.img", "../new.img"});
    EXPECT_EQ(packed.err, "");
    EXPECT_EQ(packed.out, "RM.1 with PIC.1: 623 bytes, moved from sector 20 to sector 100\n");
    ASSERT_EQ(packed.status, 0);
    // A separate folder, so that the files taken from the new image don't mix with the edited
    // ones.
    fs::create_directory(sample.dir / "back");
    ASSERT_EQ(diskpeeler(sample.dir / "back", {"../new.img"}).status, 0);
    expectRepacked(sample.dir.read("sample.img"), before, folder, sample.dir.read("new.img"),
                   filesIn(sample.dir / "back"));

    // A message a little longer fits where the room was.
    writeFiles(sample.disk, {{"RM.1", grownRoom(before.at("RM.1"), " A key, too.")}});
    // The room was lengthened from the extracted one, not from the one grown by 400: 223 + 12 =
    // 235 bytes, under the 472 available, so no sectors have to be named.
    RunResult inPlace = diskpacker(sample.disk, {"../sample.img", "../small.img"});
    EXPECT_EQ(inPlace.out, "RM.1 with PIC.1: 235 bytes, in place\n");
    EXPECT_EQ(inPlace.status, 0);
}

TEST(Diskpacker, PatchMadeAndAppliedWithXdelta3)
{
    SampleFolder sample;
    writeFiles(sample.disk, {{"RM.1", grownRoom(sample.dir.read("disk/RM.1"), " A key, too.")}});
    ASSERT_EQ(diskpacker(sample.disk, {"../sample.img", "../new.img"}).status, 0);
    // -e encodes and -d below decodes, both with sample.img as the source: the patch is made
    // against that image and needs it again when it is applied.
    RunResult made = runProgram(XDELTA3_PATH, {"-e", "-s", "sample.img", "new.img", "change.xdelta"}, sample.dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_LT(sample.dir.read("change.xdelta").size(), 1000u) << "the patch holds the change, not the image";
    RunResult applied =
        runProgram(XDELTA3_PATH, {"-d", "-s", "sample.img", "change.xdelta", "patched.img"}, sample.dir.path());
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(sample.dir.read("patched.img"), sample.dir.read("new.img"));
}

TEST(Diskpacker, RandomEditsComeBackThroughTheRealDiskpeeler)
{
    // The fixed seed makes the disks and edits repeatable. One generator serves all twelve rounds,
    // so a change to what one round draws changes the later ones.
    std::mt19937 random(11);
    for (int disk = 0; disk < 12; ++disk) {
        SCOPED_TRACE("disk " + std::to_string(disk));
        TempDir dir;
        RandomDisk made = randomDisk(random);
        dir.write("disk.img", made.image);
        fs::create_directory(dir / "disk");
        fs::create_directory(dir / "back");
        ASSERT_EQ(diskpeeler(dir / "disk", {"../disk.img"}).status, 0);
        // Taken before the edits are written, since expectRepacked needs the files as they were as
        // well as the edits.
        const NamedFiles before = filesIn(dir / "disk");
        const NamedFiles folder = randomEdits(random, before, made.emptyEntries);
        writeFiles(dir / "disk", folder);
        RunResult packed = diskpacker(dir / "disk", {"../disk.img", "../new.img"});
        ASSERT_EQ(packed.status, 0) << packed.err;
        ASSERT_EQ(diskpeeler(dir / "back", {"../new.img"}).status, 0);
        expectRepacked(made.image, before, folder, dir.read("new.img"), filesIn(dir / "back"));
        EXPECT_EQ(dir.read("disk.img"), made.image) << "the image file is never written";
    }
}

TEST(Diskpacker, NothingChangedStillWritesTheCopyAndDryRunWritesNothing)
{
    SampleFolder sample;
    const std::string same = "no file differs from the image: ../copy.img is a copy of ../sample.img\n";
    RunResult dry = diskpacker(sample.disk, {"--dry-run", "../sample.img", "../copy.img"});
    EXPECT_EQ(dry.out, same);
    EXPECT_EQ(dry.status, 0);
    EXPECT_FALSE(sample.dir.exists("copy.img"));
    RunResult copied = diskpacker(sample.disk, {"../sample.img", "../copy.img"});
    EXPECT_EQ(copied.out, same);
    EXPECT_EQ(copied.status, 0);
    EXPECT_EQ(sample.dir.read("copy.img"), sample.dir.read("sample.img"));

    writeFiles(sample.disk, {{"VIEW.0", Bytes{1, 2, 3}}});
    // copy.img is still there from the run above, so this also shows that a dry run leaves an
    // existing target alone; the option works after the file names too.
    RunResult plan = diskpacker(sample.disk, {"../sample.img", "../copy.img", "--dry-run"});
    EXPECT_EQ(plan.out, "VIEW.0: 3 bytes, in place\n");
    EXPECT_EQ(sample.dir.read("copy.img"), sample.dir.read("sample.img")) << "a dry run writes nothing";
}

// Run in a folder of none of the image's files (the user's home, say), it
// refuses; --map needs no folder and writes nothing.
TEST(Diskpacker, WrongFolderIsRefusedAndMapShowsTheImage)
{
    SampleFolder sample;
    // Beside disk, so ../sample.img still names the image, but empty.
    const fs::path elsewhere = sample.dir / "elsewhere";
    fs::create_directory(elsewhere);
    RunResult refused = diskpacker(elsewhere, {"../sample.img", "../copy.img"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "this folder holds none of the files Diskpeeler writes from ../sample.img; run Diskpacker "
                           "where you extracted it\n");
    EXPECT_FALSE(sample.dir.exists("copy.img"));

    RunResult map = diskpacker(elsewhere, {"--map", "../sample.img"});
    EXPECT_EQ(map.status, 0) << map.err;
    EXPECT_EQ(map.out.substr(0, map.out.find('\n')),
              "../sample.img: 737280 bytes, 1440 sectors of 512 bytes; a directory entry reaches sectors 0 to 1023");
    EXPECT_NE(map.out.find("\nsector 20 (512 bytes): the resource of directory entry 1 (RM.1 with PIC.1)\n"),
              std::string::npos)
        << map.out;
    // A default-constructed directory_iterator is the end iterator, so equality means that the
    // folder is empty.
    EXPECT_EQ(fs::directory_iterator(elsewhere), fs::directory_iterator()) << "--map writes nothing";
    EXPECT_EQ(diskpacker(elsewhere, {"--map", "../missing.img"}).err, "../missing.img: No such file or directory\n");
}

TEST(Diskpacker, ImageFromAPipe)
{
    SampleFolder sample;
    writeFiles(sample.disk, {{"SND.1", Bytes{2, 0, 9, 9}}});
    RunOptions options;
    // A pipe can't be rewound and doesn't tell its full size, so the image has to be taken in by
    // reading to the end.
    options.inputPipe = sample.dir.read("sample.img");
    RunResult packed = diskpacker(sample.disk, {"/dev/stdin", "../new.img"}, options);
    EXPECT_EQ(packed.err, "");
    // The block: its header, the new stream of two bytes and the other three.
    size_t block = 8 + 2;
    for (const char* name : {"SND.2", "SND.3", "SND.4"}) {
        // Each file starts with a two-byte length that isn't counted in the block, so only the
        // rest of it is added.
        block += sample.dir.read(std::string("disk/") + name).size() - 2;
    }
    EXPECT_EQ(packed.out, "SND.1 to SND.4: " + std::to_string(block) + " bytes, in place\n");
    EXPECT_EQ(packed.status, 0);
}

// newimage naming the image itself, however spelled or linked, is refused
// before anything is read.
TEST(Diskpacker, NeverWritesTheImage)
{
    const std::pair<const char*, std::function<void(const TempDir&)>> cases[] = {
        {"disk.img", [](const TempDir&) {}},
        {"./disk.img", [](const TempDir&) {}},
        {"sub/../disk.img", [](const TempDir& dir) { fs::create_directory(dir / "sub"); }},
        {"hard.img", [](const TempDir& dir) { fs::create_hard_link(dir / "disk.img", dir / "hard.img"); }},
        {"soft.img", [](const TempDir& dir) { fs::create_symlink("disk.img", dir / "soft.img"); }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const Bytes image = sampleDiskImage(sampleGame());
        dir.write("disk.img", image);
        dir.write("RM.0", Bytes{0, 0, 0, 0, 0, 0, 0, 0});
        // Comes after disk.img is written, because a hard link needs an existing file; sub has to
        // exist too, or the system couldn't resolve sub/../disk.img.
        prepare(dir);
        RunResult run = diskpacker(dir.path(), {"disk.img", name});
        EXPECT_EQ(run.err, std::string(name) + ": the same file as the image disk.img; not overwritten\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(dir.read("disk.img"), image);
    }
}

TEST(Diskpacker, FailuresLeaveNoNewImageAndAnEarlierOneAsItWas)
{
    const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<void(SampleFolder&, RunOptions&)> prepare;
        std::string err;
        std::string out = "";  // the plan is told before the image is written
    };
    const std::string plan = "VIEW.0: 3 bytes, in place\n";
    // /dev/full accepts an open and fails writes with no space left, which stands in for a full
    // disk. Cases that fail while writing expect the plan on standard output; those that fail
    // earlier expect nothing there.
    const Case cases[] = {
        {"a full disk", {"../sample.img", "../new.img"},
         [](SampleFolder& s, RunOptions&) { fs::create_symlink("/dev/full", s.dir / "new.img"); },
         "../new.img: No space left on device\n", plan},
        {"a file-size limit over an earlier image", {"../sample.img", "../new.img"},
         [&](SampleFolder& s, RunOptions& options) {
             s.dir.write("new.img", earlier);
             // Less than the 737280 bytes of the image but far more than the 7 of the earlier
             // file, so the new image can't be written in full.
             options.fileSizeLimit = 100000;
         },
         "../new.img: File too large\n", plan},
        {"a changed file that cannot be read", {"../sample.img", "../new.img"},
         [](SampleFolder& s, RunOptions&) {
             fs::remove(s.disk / "RM.1");
             // On Linux a directory can be opened for reading, but reading it as a file fails, so
             // the name is there and its content can't be had.
             fs::create_directory(s.disk / "RM.1");
         },
         "RM.1: Is a directory\n"},
        {"an image that cannot be read", {"../missing.img", "../new.img"}, [](SampleFolder&, RunOptions&) {},
         "../missing.img: No such file or directory\n"},
        {"no arguments", {}, [](SampleFolder&, RunOptions&) {},
         "usage: Diskpacker [--dry-run] [--compact] [--overwrite-data] [--free-sectors FIRST-LAST]... imagefile "
         "newimage, or Diskpacker --map imagefile\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleFolder sample;
        // Written before prepare, so that there is one change to plan. A fresh SampleFolder for
        // each case keeps the links and leftovers of one out of the next.
        writeFiles(sample.disk, {{"VIEW.0", Bytes{1, 2, 3}}});
        RunOptions options;
        c.prepare(sample, options);
        // Noted before the run, since afterwards it couldn't be told whether new.img was there
        // already; the link to /dev/full is left out, as it has no earlier content to compare.
        const bool hadEarlier = sample.dir.exists("new.img") && !fs::is_symlink(sample.dir / "new.img");
        RunResult run = diskpacker(sample.disk, c.args, options);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.status, 1);
        if (hadEarlier) {
            EXPECT_EQ(sample.dir.read("new.img"), earlier);
        } else if (!fs::is_symlink(sample.dir / "new.img")) {
            EXPECT_FALSE(sample.dir.exists("new.img"));
        }
        // Looks in the folder that new.img would go to, where the name of a leftover would start
        // with a dot.
        for (const auto& entry : fs::directory_iterator(sample.dir.path())) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file is left";
        }
    }
}

}  // namespace
