#include "common/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/report.h"
#include "tests/support/temp_dir.h"

TEST(LoadFile, ReadsTheWholeFile)
{
    TempDir dir;
    dir.write("data", std::vector<uint8_t>{0, 1, 0xfe, 0xff});
    LoadedFile file = loadFile((dir / "data").string().c_str());
    EXPECT_EQ(file.error, LoadError::None);
    EXPECT_EQ(file.bytes, (std::vector<uint8_t>{0, 1, 0xfe, 0xff}));
}

TEST(LoadFile, EmptyFileIsNoError)
{
    TempDir dir;
    dir.write("empty", std::vector<uint8_t>{});
    LoadedFile file = loadFile((dir / "empty").string().c_str());
    EXPECT_EQ(file.error, LoadError::None);
    EXPECT_TRUE(file.bytes.empty());
}

TEST(LoadFile, MissingFileAndDirectoryCannotBeOpened)
{
    TempDir dir;
    LoadedFile missing = loadFile((dir / "missing").string().c_str());
    EXPECT_EQ(missing.error, LoadError::Open);
    EXPECT_EQ(missing.systemError, ENOENT);
    LoadedFile directory = loadFile(dir.path().string().c_str());
    EXPECT_EQ(directory.error, LoadError::Open);
    EXPECT_EQ(directory.systemError, EISDIR);
}

TEST(WriteFile, WritesEveryPartInOrder)
{
    TempDir dir;
    std::vector<uint8_t> a = {1, 2};
    std::vector<uint8_t> none;  // an empty part, such as a sound stream of length 0
    std::vector<uint8_t> b = {3};
    EXPECT_EQ(writeFile((dir / "out").string().c_str(), {a, none, b}), 0);
    EXPECT_EQ(dir.read("out"), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(WriteFile, FullDeviceIsReported)
{
    std::vector<uint8_t> bytes(100, 0xaa);
    EXPECT_EQ(writeFile("/dev/full", {bytes}), ENOSPC);
}

TEST(WriteFile, UncreatableFileIsReported)
{
    TempDir dir;
    std::vector<uint8_t> bytes = {1};
    int error = writeFile((dir / "no" / "such" / "dir").string().c_str(), {bytes});
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(systemErrorLine("RM.12", error), "RM.12: No such file or directory\n");
}
