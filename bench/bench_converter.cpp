// Speed of sndtovgm's core on the largest sound a resource can hold: 65535
// event bytes of PSG writes that all change the chip, most of them data bytes
// that need their latch sent again.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "converter/gd3.h"
#include "converter/sound.h"
#include "converter/title_argument.h"
#include "converter/vgm.h"

namespace {

// One full event is a count of 254, 127 pairs of bytes and a duration, 256 bytes in all. 255 of
// them fit, 65280 bytes, and 255 zeros fill the rest up to 65535.
std::vector<uint8_t> densestSound()
{
    const size_t eventBytes = 65535;
    std::vector<uint8_t> file = {static_cast<uint8_t>(eventBytes), static_cast<uint8_t>(eventBytes >> 8)};
    uint8_t value = 0;
    while (file.size() + 257 <= 2 + eventBytes) {
        file.push_back(254);
        for (int i = 0; i < 127; ++i) {
            // Two tone registers in turn, each with a new data value.
            file.push_back(i % 2 == 0 ? 0x80 : 0xA0);
            file.push_back(value);
            // Seven bits keep the top bit clear, which makes the byte data and not a latch. The
            // step makes every write to a register differ from its previous one, by 2 within an
            // event.
            value = static_cast<uint8_t>((value + 1) & 0x7F);
        }
        file.push_back(1);
    }
    while (file.size() < 2 + eventBytes) {
        file.push_back(0);  // count 0, duration 0: a stop, then padding
    }
    return file;
}

std::vector<uint8_t> gd3Info()
{
    std::u16string text = u"\uFEFFGame\r\nGame JP\r\nSystem\r\nSystem JP\r\nAuthor\r\nAuthor JP\r\n"
                          u"1986\r\nDumper\r\nNotes\r\n";
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        // Low byte first, so the leading U+FEFF becomes FF FE, the mark of little-endian UTF-16.
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

void decodeDensestSound(benchmark::State& state)
{
    // Built outside the loop, so that only decoding is timed.
    std::vector<uint8_t> file = densestSound();
    for (auto _ : state) {
        std::string console;
        std::vector<uint8_t> buffer;
        // Each run needs a new buffer, because decodeSound is handed the last one by move; its
        // allocation is part of the measured time.
        buffer.reserve(commandBufferSize);
        DecodedSound sound = decodeSound(file, std::move(buffer), console);
        benchmark::DoNotOptimize(sound.commands.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(decodeDensestSound);

// Times the conversion in memory, with no file read or written. The header is built last because
// it needs the sizes of both the tag and the commands.
void convertDensestSound(benchmark::State& state)
{
    std::vector<uint8_t> file = densestSound();
    std::vector<uint8_t> info = gd3Info();
    for (auto _ : state) {
        std::vector<std::u16string> titles = {titleFromArgument("Título"), titleFromArgument("Title two")};
        std::string errors;
        std::optional<Gd3Slots> slots = readGd3Info(std::span<const uint8_t>(info), titles, errors);
        std::vector<uint8_t> tag = buildGd3Tag(*slots);
        std::string console;
        std::vector<uint8_t> buffer;
        buffer.reserve(commandBufferSize);
        DecodedSound sound = decodeSound(file, std::move(buffer), console);
        VgmHeader header = buildVgmHeader(static_cast<uint32_t>(sound.commands.size()),
                                          static_cast<uint32_t>(tag.size()),
                                          static_cast<uint32_t>(sound.totalSamples), sound.end);
        benchmark::DoNotOptimize(header.data());
        benchmark::DoNotOptimize(tag.data());
    }
    // The rate counts the sound's input bytes, not the commands made from them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(convertDensestSound);

}  // namespace
