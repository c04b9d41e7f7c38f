#pragma once
// Builders and readers for the bytes the converter tests feed and check:
// sound resource files, expected command streams, and little-endian fields.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A sound resource: a correct 16-bit length field, then `events`.
inline std::vector<uint8_t> soundFile(const std::vector<uint8_t>& events)
{
    std::vector<uint8_t> file = {static_cast<uint8_t>(events.size()),
                                 static_cast<uint8_t>(events.size() >> 8)};
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

// A sound of `ticks` ticks: events of 254 ticks, the longest, then one of
// the rest, then a stop.
inline std::vector<uint8_t> soundOfTicks(uint64_t ticks)
{
    std::vector<uint8_t> events;
    for (; ticks >= 254; ticks -= 254) {
        events.insert(events.end(), {0, 254});
    }
    if (ticks > 0) {
        events.insert(events.end(), {0, static_cast<uint8_t>(ticks)});
    }
    events.insert(events.end(), {0, 0});
    return soundFile(events);
}

// The most ticks whose samples, with the final tick, a VGM header can count:
// (1773159 + 1) ticks of 7569408/3125 samples are 4294966876 samples.
constexpr uint64_t mostTicksVgmCounts = 1773159;

// A damaged resource of 14 KB whose waits add up to 4294969298 samples, just
// past the 4294967295 a VGM header counts; a 32-bit sum wraps to 2002.
inline std::vector<uint8_t> soundPastVgmSampleCount()
{
    return soundOfTicks(mostTicksVgmCounts + 1);
}

// The header of a sound of one tick without a tag: a four-byte command
// stream (one wait of 2422 samples, the end), nothing looping.
inline std::vector<uint8_t> oneTickHeader()
{
    return {
        'V',  'g',  'm',  ' ',  0x40, 0x00, 0x00, 0x00, 0x70, 0x01, 0x00, 0x00, 0x99, 0x9E, 0x36, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x76, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x10, 0x05, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
}

// The tag of the title "abc" over a GD3.inf of nine empty lines: 8 bytes for
// the title and its 0, 2 for each of the ten empty strings.
inline std::vector<uint8_t> abcTag()
{
    std::vector<uint8_t> tag = {'G', 'd', '3', ' ', 0x00, 0x01, 0x00, 0x00, 28, 0, 0, 0,
                                'a', 0, 'b', 0, 'c', 0, 0, 0};
    tag.resize(40, 0);
    return tag;
}

// Expected commands, built piece by piece.
struct Commands {
    std::vector<uint8_t> bytes;

    Commands& psg(std::initializer_list<uint8_t> writes)
    {
        for (uint8_t b : writes) {
            bytes.insert(bytes.end(), {0x50, b});
        }
        return *this;
    }
    Commands& wait(uint32_t samples)
    {
        bytes.insert(bytes.end(), {0x61, static_cast<uint8_t>(samples), static_cast<uint8_t>(samples >> 8)});
        return *this;
    }
    Commands& end()
    {
        bytes.push_back(0x66);
        return *this;
    }
};

// A command stream read back: its PSG writes and its waits in order.
struct ParsedStream {
    std::vector<uint8_t> psgWrites;
    std::vector<uint32_t> waits;
    size_t length = 0;  // up to and including the end command; 0 when it has none
    bool wellFormed = true;
};

inline ParsedStream parseStream(const std::vector<uint8_t>& file, size_t start)
{
    ParsedStream stream;
    size_t at = start;
    while (at < file.size()) {
        switch (file[at]) {
        case 0x50:
            if (at + 2 > file.size()) {
                stream.wellFormed = false;
                return stream;
            }
            stream.psgWrites.push_back(file[at + 1]);
            at += 2;
            break;
        case 0x61:
            if (at + 3 > file.size()) {
                stream.wellFormed = false;
                return stream;
            }
            stream.waits.push_back(file[at + 1] | file[at + 2] << 8);
            at += 3;
            break;
        case 0x66:
            stream.length = at + 1 - start;
            return stream;
        default:
            stream.wellFormed = false;
            return stream;
        }
    }
    stream.wellFormed = false;
    return stream;
}

inline uint32_t le32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// UTF-16LE bytes of `text`, optionally behind a byte-order mark.
inline std::vector<uint8_t> utf16le(const std::u16string& text, bool withMark = false)
{
    std::vector<uint8_t> bytes;
    if (withMark) {
        bytes = {0xFF, 0xFE};
    }
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}
