/*
 * Each call appends command bytes to one stream and returns the builder, so calls chain. The waits
 * keep a running sample count, which stamps the PSG writes and becomes the header's total. bytes()
 * puts a 64-byte header before the stream but adds no end command, so a complete file needs end()
 * first.
 */
#pragma once
// VGM files as trackers and other players write them, built command by
// command for the tests.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

struct VgmBuilder {
    uint32_t version = 0x150;
    uint32_t psgClock = 3579545;
    std::vector<uint8_t> commands;
    std::optional<size_t> loopAt;  // offset into `commands` the loop starts at
    uint64_t samples = 0;
    std::vector<uint64_t> writeSamples;  // where each SN76489 write happens

    // Writes take no time, so all bytes of one call get the same sample position, one entry per
    // byte.
    VgmBuilder& psg(std::initializer_list<uint8_t> writes)
    {
        writeSamples.insert(writeSamples.end(), writes.size(), samples);
        for (uint8_t b : writes) {
            commands.insert(commands.end(), {0x50, b});
        }
        return *this;
    }
    VgmBuilder& wait(uint16_t n)
    {
        commands.insert(commands.end(), {0x61, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)});
        samples += n;
        return *this;
    }
    VgmBuilder& frames60(int count)
    {
        commands.insert(commands.end(), static_cast<size_t>(count), 0x62);
        samples += 735u * static_cast<unsigned>(count);
        return *this;
    }
    VgmBuilder& frames50(int count)
    {
        commands.insert(commands.end(), static_cast<size_t>(count), 0x63);
        samples += 882u * static_cast<unsigned>(count);
        return *this;
    }
    VgmBuilder& shortWait(uint8_t n)  // 0x7n: n + 1 samples
    {
        // n must be 1 to 16: 17 would encode as 0x70, a one-sample wait, yet add 17 to the count.
        commands.push_back(static_cast<uint8_t>(0x70 | (n - 1)));
        samples += n;
        return *this;
    }
    // Neither samples nor writeSamples changes here, so a caller passing waits must add their
    // length itself.
    VgmBuilder& raw(std::initializer_list<uint8_t> bytes)
    {
        commands.insert(commands.end(), bytes);
        return *this;
    }
    VgmBuilder& loopHere()
    {
        loopAt = commands.size();
        return *this;
    }
    VgmBuilder& end()
    {
        commands.push_back(0x66);
        return *this;
    }

    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> file;
        file.reserve(0x40 + commands.size());
        file.resize(0x40);
        auto put32 = [&](size_t at, uint32_t value) {
            for (int i = 0; i < 4; ++i) {
                file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
            }
        };
        file[0] = 'V', file[1] = 'g', file[2] = 'm', file[3] = ' ';
        // Header offsets count from their own field: six command bytes make a 0x46-byte file and
        // store 0x42.
        put32(0x04, static_cast<uint32_t>(0x40 + commands.size() - 4));
        put32(0x08, version);
        put32(0x0C, psgClock);
        put32(0x18, static_cast<uint32_t>(samples));
        if (loopAt) {
            put32(0x1C, static_cast<uint32_t>(0x40 + *loopAt - 0x1C));
        }
        // 0x34 + 0x0C is 0x40, where the commands start; older versions leave the field zero.
        if (version >= 0x150) {
            put32(0x34, 0x0C);
        }
        file.insert(file.end(), commands.begin(), commands.end());
        return file;
    }
};
