/*
 * Checks that whole files are loaded and written, and that failures come back as values: loadFile
 * fills in a LoadError and an errno value beside the bytes, writeFile returns 0 or an errno value.
 * Each test has its own TempDir, so what a write leaves behind can be read back or seen in the
 * directory's list of files.
 */
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/report.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(LoadFile, ReadsTheWholeFile)
{
    TempDir dir;
    dir.write("data", Bytes{0, 1, 0xfe, 0xff});
    LoadedFile file = loadFile((dir / "data").string().c_str());
    EXPECT_EQ(file.error, LoadError::None);
    EXPECT_EQ(file.bytes, (Bytes{0, 1, 0xfe, 0xff}));
}

TEST(LoadFile, EmptyFileIsNoError)
{
    TempDir dir;
    dir.write("empty", Bytes{});
    // string() comes before c_str() because a path's own c_str() gives wide characters on Windows.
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
    // On POSIX systems a directory can often be opened for reading and fails only when read; it
    // must still count as an Open error.
    LoadedFile directory = loadFile(dir.path().string().c_str());
    EXPECT_EQ(directory.error, LoadError::Open);
    EXPECT_EQ(directory.systemError, EISDIR);
}

TEST(WriteFile, WritesEveryPartInOrder)
{
    TempDir dir;
    Bytes a = {1, 2};
    Bytes none;  // an empty part, such as a sound stream of length 0
    Bytes b = {3};
    EXPECT_EQ(writeFile((dir / "out").string().c_str(), {a, none, b}), 0);
    EXPECT_EQ(dir.read("out"), (Bytes{1, 2, 3}));
}

// The file written beside it takes its place, on every system's own way of
// renaming over a file.
TEST(WriteFile, AnEarlierFileIsReplacedWhole)
{
    TempDir dir;
    // Longer than the new content, so bytes left over from an overwrite in place would show.
    dir.write("RM.1", std::string("a much longer earlier file"));
    const Bytes bytes = {'n', 'e', 'w'};
    ASSERT_EQ(writeFile((dir / "RM.1").string().c_str(), {bytes}), 0);
    EXPECT_EQ(dir.read("RM.1"), bytes);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"RM.1"}) << "no temporary file is left";
}

TEST(WriteFile, ADirectoryIsRefusedAsADirectory)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "VIEW.0");
    EXPECT_EQ(writeFile((dir / "VIEW.0").string().c_str(), {Bytes{1}}), EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "VIEW.0"));
}

TEST(WriteFile, UncreatableFileIsReported)
{
    TempDir dir;
    Bytes bytes = {1};
    int error = writeFile((dir / "no" / "such" / "dir").string().c_str(), {bytes});
    EXPECT_EQ(error, ENOENT);
    // The line is built from the name given here, not from the path that failed.
    EXPECT_EQ(systemErrorLine("RM.12", error), "RM.12: No such file or directory\n");
}

}  // namespace
