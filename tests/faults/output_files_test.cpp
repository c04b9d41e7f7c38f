// Output files under a failing disk: each one is written whole or not at
// all. A file that had the name before stays byte for byte as it was, a
// new name is removed again, and no temporary file is left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/faults/fault_fixtures.h"

namespace {

namespace fs = std::filesystem;

// An earlier file of an output's name. It begins as a VGM file does, so that
// sndtovgm takes it for its own earlier output and may replace it.
const Bytes earlierBytes = {'V', 'g', 'm', ' ', 'e', 'a', 'r', 'l', 'i', 'e', 'r'};

enum class Fault {
    SizeLimit,             // the file is one byte too long for the limit
    SizeLimitOverEarlier,  // the same, with an earlier file of that name
    LinkToFullDevice,      // the name is a symbolic link to /dev/full
};

const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::SizeLimit:
        return "size limit";
    case Fault::SizeLimitOverEarlier:
        return "size limit, earlier file";
    case Fault::LinkToFullDevice:
        return "link to /dev/full";
    }
    return "";
}

// Sets up `fault` for the file `target` of `size` bytes; gives the options
// of the run and the message expected.
std::string prepare(const TempDir& dir, Fault fault, const std::string& target, size_t size, RunOptions& options)
{
    switch (fault) {
    case Fault::SizeLimitOverEarlier:
        dir.write(target, earlierBytes);
        [[fallthrough]];
    case Fault::SizeLimit:
        options.fileSizeLimit = static_cast<off_t>(size - 1);
        return target + ": File too large\n";
    case Fault::LinkToFullDevice:
        fs::create_symlink("/dev/full", dir / target);
        return target + ": No space left on device\n";
    }
    return "";
}

// What `target` holds after the failed run: the earlier file, or nothing.
void expectTargetUntouched(const TempDir& dir, Fault fault, const std::string& target)
{
    switch (fault) {
    case Fault::SizeLimit:
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / target)));
        break;
    case Fault::SizeLimitOverEarlier:
        EXPECT_EQ(dir.read(target), earlierBytes);
        break;
    case Fault::LinkToFullDevice:
        EXPECT_TRUE(fs::is_symlink(dir / target));
        break;
    }
}

constexpr Fault allFaults[] = {Fault::SizeLimit, Fault::SizeLimitOverEarlier, Fault::LinkToFullDevice};

TEST(OutputFiles, DiskpeelerStopsAtTheFileThatFailsAndLeavesNoPartOfIt)
{
    const std::vector<NamedFile> files = gradedDiskFiles();
    for (const char* target : {"WORDS.BIN", "RM.0", "PIC.0", "SND.1", "VIEW.0"}) {
        for (Fault fault : allFaults) {
            SCOPED_TRACE(std::string(target) + ", " + faultName(fault));
            TempDir dir;
            dir.write("disk.img", gradedDisk());
            auto failing =
                std::find_if(files.begin(), files.end(), [&](const NamedFile& f) { return f.first == target; });
            RunOptions options;
            std::string err = prepare(dir, fault, target, failing->second.size(), options);
            std::vector<std::string> expectedNames = allNames(dir);

            RunResult run = diskpeeler(dir, {"disk.img"}, options);
            EXPECT_EQ(run.err, err);
            EXPECT_EQ(run.status, 1);
            for (auto file = files.begin(); file != failing; ++file) {
                EXPECT_EQ(dir.read(file->first), file->second) << file->first;
                expectedNames.push_back(file->first);
            }
            expectTargetUntouched(dir, fault, target);
            std::sort(expectedNames.begin(), expectedNames.end());
            EXPECT_EQ(allNames(dir), expectedNames);
        }
    }
}

TEST(OutputFiles, SndtovgmLeavesNoPartOfItsVgmFile)
{
    for (Fault fault : allFaults) {
        SCOPED_TRACE(faultName(fault));
        TempDir dir;
        dir.write("SND.1", stoppingSound());
        RunOptions options;
        std::string err = prepare(dir, fault, "out.vgm", 68, options);
        std::vector<std::string> expectedNames = allNames(dir);
        RunResult run = sndtovgm(dir, {"SND.1", "out.vgm"}, options);
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.status, 1);
        expectTargetUntouched(dir, fault, "out.vgm");
        EXPECT_EQ(allNames(dir), expectedNames);
    }
}

// A folder the user may not write to. The runs go without root's
// permission overrides, so the modes hold even for root.
TEST(OutputFiles, ReadOnlyFolder)
{
    struct Case {
        const char* name;
        bool earlierFiles;  // writable files of the output names are there
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"no files yet: nothing can be created", false, "WORDS.BIN: Permission denied\n", 1},
        // A folder that takes no new names still lets its files be rewritten.
        {"earlier files are rewritten in place", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("disk.img", gradedDisk());
        if (c.earlierFiles) {
            for (const auto& [name, bytes] : gradedDiskFiles()) {
                dir.write(name, earlierBytes);
                fs::permissions(dir / name, fs::perms::all, fs::perm_options::add);
            }
        }
        std::vector<std::string> names = allNames(dir);
        fs::permissions(dir.path(), fs::perms(0555));
        RunOptions options;
        options.unprivileged = true;
        RunResult run = diskpeeler(dir, {"disk.img"}, options);
        fs::permissions(dir.path(), fs::perms(0700));
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(allNames(dir), names);
        if (c.earlierFiles) {
            for (const auto& [name, bytes] : gradedDiskFiles()) {
                EXPECT_EQ(dir.read(name), bytes) << name;
            }
        }
    }
}

// A write-protected file in a folder the user may write to: the folder
// would let a new file take its name, but the file stays protected.
TEST(OutputFiles, WriteProtectedFileIsRefused)
{
    TempDir dir;
    dir.write("SND.1", stoppingSound());
    dir.write("out.vgm", earlierBytes);
    fs::permissions(dir / "out.vgm", fs::perms(0444));
    fs::permissions(dir.path(), fs::perms(0777));
    RunOptions options;
    options.unprivileged = true;
    RunResult run = sndtovgm(dir, {"SND.1", "out.vgm"}, options);
    fs::permissions(dir.path(), fs::perms(0700));
    EXPECT_EQ(run.err, "out.vgm: Permission denied\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(dir.read("out.vgm"), earlierBytes);
    EXPECT_EQ(allNames(dir), (std::vector<std::string>{"SND.1", "out.vgm"}));
}

TEST(OutputFiles, SndtovgmInAReadOnlyFolder)
{
    TempDir dir;
    dir.write("SND.1", stoppingSound());
    fs::permissions(dir.path(), fs::perms(0555));
    RunOptions options;
    options.unprivileged = true;
    RunResult run = sndtovgm(dir, {"SND.1", "out.vgm"}, options);
    fs::permissions(dir.path(), fs::perms(0700));
    EXPECT_EQ(run.err, "out.vgm: Permission denied\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(allNames(dir), std::vector<std::string>{"SND.1"});
}

// A vgmfile that is the sound file, however it is spelled or linked, is
// refused before anything is read or written.
TEST(OutputFiles, SndtovgmRefusesToOverwriteItsSoundFile)
{
    struct Case {
        const char* vgmName;
        std::function<void(const TempDir&)> prepare;
    };
    const Case cases[] = {
        {"SND.1", [](const TempDir&) {}},
        {"./SND.1", [](const TempDir&) {}},
        {"sub/../SND.1", [](const TempDir& dir) { fs::create_directory(dir / "sub"); }},
        {"hard.vgm", [](const TempDir& dir) { fs::create_hard_link(dir / "SND.1", dir / "hard.vgm"); }},
        {"soft.vgm", [](const TempDir& dir) { fs::create_symlink("SND.1", dir / "soft.vgm"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vgmName);
        TempDir dir;
        dir.write("SND.1", unterminatedSound());
        c.prepare(dir);
        std::vector<std::string> names = allNames(dir);
        RunResult run = sndtovgm(dir, {"SND.1", c.vgmName, "title"});
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string(c.vgmName) + ": the same file as the sound file SND.1; not overwritten\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(dir.read("SND.1"), unterminatedSound());
        EXPECT_EQ(allNames(dir), names);
    }
}

// A copy is another file: it is judged by what it holds, and a sound is no
// VGM file to be replaced.
TEST(OutputFiles, AnotherFileOfTheSameBytesIsNoSoundFile)
{
    TempDir dir;
    dir.write("SND.1", stoppingSound());
    dir.write("copy.vgm", stoppingSound());
    RunResult run = sndtovgm(dir, {"SND.1", "copy.vgm"});
    EXPECT_EQ(run.err, "copy.vgm: exists and is not a VGM file; not overwritten\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(dir.read("copy.vgm"), stoppingSound());
}

}  // namespace
