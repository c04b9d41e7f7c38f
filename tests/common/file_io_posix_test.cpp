// File layer behaviour that only POSIX systems can show: pipes named by
// /dev/fd, FIFOs, permission bits, file-size limits and /dev/full.

#include "common/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "common/report.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Sends `bytes` through a pipe and loads the pipe by its /dev/fd name.
LoadedFile loadThroughPipe(const Bytes& bytes)
{
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);  // fewer turns between writer and reader
    std::thread writer([&] {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t written = write(ends[1], bytes.data() + sent, bytes.size() - sent);
            if (written <= 0) {
                break;
            }
            sent += static_cast<size_t>(written);
        }
        close(ends[1]);
    });
    LoadedFile file = loadFile(("/dev/fd/" + std::to_string(ends[0])).c_str());
    close(ends[0]);  // a reader that stops at the limit leaves the writer blocked until here
    writer.join();
    return file;
}

// A pipe's length is not known beforehand: it is read to its end, whatever
// the size, up to the limit; one byte more is refused.
TEST(LoadFile, APipeIsReadToItsEndUpToTheLimit)
{
    struct Case {
        const char* name;
        size_t size;
        LoadError error;
    };
    const Case cases[] = {
        {"empty", 0, LoadError::None},
        {"several buffers", 300000, LoadError::None},
        {"exactly the limit", streamReadLimit, LoadError::None},
        {"one byte past the limit", streamReadLimit + 1, LoadError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes(c.size);
        for (size_t i = 0; i < bytes.size(); i += 4093) {
            bytes[i] = static_cast<uint8_t>(i / 4093);
        }
        LoadedFile file = loadThroughPipe(bytes);
        EXPECT_EQ(file.error, c.error);
        if (c.error == LoadError::None) {
            EXPECT_TRUE(file.bytes == bytes);
        } else {
            EXPECT_EQ(loadFailureLine("SND.1", file),
                      "SND.1: larger than 256 MiB, the most that is read from a pipe or device\n");
        }
    }
}

// What the name is before the write decides how it is written.
TEST(WriteFile, EachKindOfNameIsWrittenAsItAsks)
{
    TempDir dir;
    const Bytes bytes = {'n', 'e', 'w'};
    const mode_t mask = umask(0);
    umask(mask);

    // A new name is created with the permissions fopen gives.
    ASSERT_EQ(writeFile((dir / "fresh").c_str(), {bytes}), 0);
    EXPECT_EQ(dir.read("fresh"), bytes);
    EXPECT_EQ(fs::status(dir / "fresh").permissions(), fs::perms(0666 & ~mask));

    // An earlier regular file is replaced, and keeps its permissions.
    dir.write("earlier", std::string("a much longer earlier file"));
    fs::permissions(dir / "earlier", fs::perms(0604));
    ASSERT_EQ(writeFile((dir / "earlier").c_str(), {bytes}), 0);
    EXPECT_EQ(dir.read("earlier"), bytes);
    EXPECT_EQ(fs::status(dir / "earlier").permissions(), fs::perms(0604));

    // A symbolic link is written through; it stays a link.
    dir.write("target", std::string("old target"));
    fs::create_symlink("target", dir / "link");
    ASSERT_EQ(writeFile((dir / "link").c_str(), {bytes}), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(dir.read("target"), bytes);

    // A FIFO is written into, not replaced.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    int reader = open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(writeFile((dir / "fifo").c_str(), {bytes}), 0);
    char got[8] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 3);
    EXPECT_EQ(std::string(got), "new");
    close(reader);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

    EXPECT_EQ(writeFile("/dev/null", {bytes}), 0);
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"earlier", "fresh", "link", "target"}))
        << "no temporary file is left";
}

// What a name holds before a program writes it: a regular file's first
// bytes (through a link too), and nothing opened of anything else, so that
// a FIFO with no writer does not hold the run.
TEST(InspectExistingFile, ReadsTheStartOfRegularFilesOnly)
{
    TempDir dir;
    dir.write("long", std::string("Vgm and more"));
    dir.write("short", std::string("Vg"));
    dir.write("empty", std::string());
    fs::create_symlink("long", dir / "link");
    fs::create_symlink("nowhere", dir / "dangling");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        ExistingKind kind;
        std::string start;
    };
    for (const Case& c : {Case{"long", ExistingKind::Regular, "Vgm "}, Case{"short", ExistingKind::Regular, "Vg"},
                          Case{"empty", ExistingKind::Regular, ""}, Case{"link", ExistingKind::Regular, "Vgm "},
                          Case{"missing", ExistingKind::None, ""}, Case{"dangling", ExistingKind::None, ""},
                          Case{"folder", ExistingKind::Other, ""}, Case{"fifo", ExistingKind::Other, ""}}) {
        ExistingFile existing = inspectExistingFile((dir / c.name).c_str(), 4);
        EXPECT_EQ(existing.kind, c.kind) << c.name;
        EXPECT_EQ(std::string(existing.start.begin(), existing.start.end()), c.start) << c.name;
        EXPECT_EQ(existing.systemError, 0) << c.name;
    }
    EXPECT_EQ(inspectExistingFile("/dev/null", 4).kind, ExistingKind::Other);
}

// Sets a file-size limit for the test's own process, with SIGXFSZ ignored
// so that a write past it fails with EFBIG, and lifts it again.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

TEST(WriteFile, AFailedWriteLeavesTheNameAsItWas)
{
    const Bytes bytes(100, 0xaa);
    const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    {
        TempDir dir;
        dir.write("kept", earlier);
        FileSizeLimit limit(50);
        EXPECT_EQ(writeFile((dir / "kept").c_str(), {bytes}), EFBIG);
        EXPECT_EQ(writeFile((dir / "new").c_str(), {bytes}), EFBIG);
        EXPECT_EQ(dir.read("kept"), earlier);
        EXPECT_EQ(dir.files(), std::vector<std::string>{"kept"}) << "no temporary file and no half file";
    }
    EXPECT_EQ(writeFile("/dev/full", {bytes}), ENOSPC);
}

}  // namespace
