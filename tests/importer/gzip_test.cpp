// The gzip reader against files made by the system's gzip: every block type
// its levels choose, a stored name, members one after the other; and the
// same files cut short or damaged.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "importer/gzip.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr size_t limit = size_t{1} << 24;

std::vector<uint8_t> gzipped(const std::vector<uint8_t>& data, const std::string& level)
{
    TempDir dir;
    dir.write("data.vgm", data);
    RunResult run = runProgram(GZIP_PATH, {level, "-c", "data.vgm"}, dir.path());  // the name is stored
    EXPECT_EQ(run.status, 0) << run.err;
    return std::vector<uint8_t>(run.out.begin(), run.out.end());
}

// Data that gzip packs in each of its ways: nothing, a few bytes (a fixed
// code), a VGM-like stream of few distinct commands (dynamic codes, long
// matches), and random bytes (stored blocks), large enough for several blocks.
std::vector<std::vector<uint8_t>> samples()
{
    std::mt19937 random(29);
    std::vector<uint8_t> commands;
    for (int i = 0; i < 40000; ++i) {
        commands.insert(commands.end(), {0x50, static_cast<uint8_t>(0x80 | random() % 16), 0x62});
    }
    std::vector<uint8_t> noise(70000);
    for (uint8_t& b : noise) {
        b = static_cast<uint8_t>(random());
    }
    return {{}, {'V', 'g', 'm', ' '}, commands, noise};
}

TEST(Gunzip, UnpacksWhatGzipPacks)
{
    for (const std::vector<uint8_t>& data : samples()) {
        for (const char* level : {"-1", "-6", "-9"}) {
            Gunzipped result = gunzip(gzipped(data, level), limit);
            EXPECT_EQ(result.error, "") << data.size() << " bytes at " << level;
            EXPECT_TRUE(result.bytes == data) << data.size() << " bytes at " << level;
        }
    }
}

TEST(Gunzip, MembersOneAfterTheOther)
{
    std::vector<uint8_t> first = {1, 2, 3};
    std::vector<uint8_t> second(1000, 7);
    std::vector<uint8_t> file = gzipped(first, "-9");
    std::vector<uint8_t> more = gzipped(second, "-9");
    file.insert(file.end(), more.begin(), more.end());
    Gunzipped result = gunzip(file, limit);
    EXPECT_EQ(result.error, "");
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(result.bytes, first);
}

TEST(Gunzip, CutShortAnywhereIsRefused)
{
    for (const std::vector<uint8_t>& data : samples()) {
        std::vector<uint8_t> file = gzipped(data, "-6");
        for (size_t cut = 1; cut < file.size(); cut += 1 + cut / 3) {
            std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<long>(cut));
            Gunzipped result = gunzip(part, limit);
            EXPECT_NE(result.error.find("cut short"), std::string::npos) << cut << ": " << result.error;
            EXPECT_TRUE(result.bytes.empty());
        }
    }
}

TEST(Gunzip, DamageIsRefused)
{
    std::vector<uint8_t> data = samples()[2];
    std::vector<uint8_t> file = gzipped(data, "-6");
    std::vector<uint8_t> badCrc = file;
    badCrc[badCrc.size() - 8] ^= 1;
    EXPECT_EQ(gunzip(badCrc, limit).error,
              "the gzip stream's CRC-32 does not match what it unpacks to: the file is damaged");
    std::vector<uint8_t> badSize = file;
    badSize[badSize.size() - 4] ^= 1;
    EXPECT_EQ(gunzip(badSize, limit).error, "the gzip stream unpacks to 120000 bytes, not the 120001 it says");
    std::vector<uint8_t> badMethod = file;
    badMethod[2] = 7;
    EXPECT_EQ(gunzip(badMethod, limit).error, "gzip compression method 7, not 8 (deflate)");
    std::vector<uint8_t> trailing = file;
    trailing.insert(trailing.end(), 12, 0);
    EXPECT_EQ(gunzip(trailing, limit).error, "bytes after the gzip stream that are no gzip member");
    EXPECT_EQ(gunzip(file, 1000).error, "unpacks to more than 1000 bytes");
}

}  // namespace
