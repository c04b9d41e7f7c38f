// SIGINT or SIGTERM in the middle of an extraction: the file being written
// is finished (or removed) before the signal takes effect, so every file
// left is whole and no temporary file stays behind.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "sample/image_builder.h"
#include "tests/faults/fault_fixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t viewStartSector = 40;
constexpr uint16_t viewSectors = 1023;  // the most an entry can claim
constexpr int firstViewEntry = 128;
constexpr int viewCount = 128;

// 128 views of 1023 sectors each, all over the same bytes: 64 MiB to
// write, long enough to be interrupted.
Bytes manyLargeViews()
{
    ImageBuilder disk;
    disk.placeDictionary(0x600, {{"look", 1, 0, 10}}, WordsForm::Plain);
    Bytes pattern(size_t{viewSectors} * imageSectorSize);
    for (size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = static_cast<uint8_t>(i * 13 / 7);
    }
    disk.put(size_t{viewStartSector} * imageSectorSize, pattern);
    for (int entry = firstViewEntry; entry < firstViewEntry + viewCount; ++entry) {
        disk.setEntry(entry, EntryFields{0, viewSectors, viewStartSector});
    }
    return disk.bytes();
}

bool hasDotName(const TempDir& dir)
{
    for (const std::string& name : allNames(dir)) {
        if (name.front() == '.') {
            return true;
        }
    }
    return false;
}

TEST(Interrupt, LeavesOnlyWholeFilesAndNoTemporaryFile)
{
    const Bytes image = manyLargeViews();
    const Bytes view(image.begin() + viewStartSector * imageSectorSize,
                     image.begin() + (viewStartSector + viewSectors) * imageSectorSize);
    const Bytes earlier = {'o', 'l', 'd'};
    struct Case {
        const char* name;
        int signal;
        bool earlierFiles;
    };
    const Case cases[] = {
        {"SIGINT while earlier files are replaced", SIGINT, true},
        {"SIGTERM while earlier files are replaced", SIGTERM, true},
        {"SIGINT in an empty folder", SIGINT, false},
        {"SIGTERM in an empty folder", SIGTERM, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("disk.img", image);
        if (c.earlierFiles) {
            for (int n = 0; n < viewCount; ++n) {
                dir.write("VIEW." + std::to_string(n), earlier);
            }
        }
        // The moment: a file of the new run is being written.
        RunOptions options;
        options.interrupt = Interrupt{c.signal, [&] {
                                          return c.earlierFiles ? hasDotName(dir) : dir.exists("VIEW.5");
                                      }};
        RunResult run = diskpeeler(dir, {"disk.img"}, options);
        EXPECT_EQ(run.signal, c.signal) << "the run was to be interrupted";
        EXPECT_FALSE(hasDotName(dir));
        int whole = 0;
        for (int n = 0; n < viewCount; ++n) {
            std::string name = "VIEW." + std::to_string(n);
            if (!dir.exists(name)) {
                continue;
            }
            Bytes bytes = dir.read(name);
            EXPECT_TRUE(bytes == view || (c.earlierFiles && bytes == earlier)) << name << ": " << bytes.size();
            whole += bytes == view ? 1 : 0;
        }
        EXPECT_GT(whole, 0);
        EXPECT_LT(whole, viewCount);
    }
}

}  // namespace
