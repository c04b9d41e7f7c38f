#pragma once
// The one way input bytes are read. A ByteReader walks a span of loaded data.
// A read that would reach past the end yields 0 (or an empty span), leaves the
// position at the end and sets `ranOut`, so a decoder can read a whole element
// and then ask once whether all of it was there. Nothing outside `data` is
// ever touched.

#include <cstddef>
#include <cstdint>
#include <span>

struct ByteReader {
    std::span<const uint8_t> data;
    size_t pos = 0;
    bool ranOut = false;

    size_t size() const { return data.size(); }
    bool atEnd() const { return pos >= data.size(); }
    size_t remaining() const { return atEnd() ? 0 : data.size() - pos; }
    bool has(size_t count) const { return count <= remaining(); }

    // Whether the next byte is there and is `value`; reads nothing.
    bool nextIs(uint8_t value) const { return !atEnd() && data[pos] == value; }

    uint8_t u8()
    {
        if (atEnd()) {
            return fail();
        }
        return data[pos++];
    }

    uint16_t le16()
    {
        if (!has(2)) {
            return fail();
        }
        uint16_t value = static_cast<uint16_t>(data[pos] | data[pos + 1] << 8);
        pos += 2;
        return value;
    }

    uint32_t le32()
    {
        if (!has(4)) {
            return fail();
        }
        uint32_t value = static_cast<uint32_t>(data[pos]) | static_cast<uint32_t>(data[pos + 1]) << 8 |
                         static_cast<uint32_t>(data[pos + 2]) << 16 | static_cast<uint32_t>(data[pos + 3]) << 24;
        pos += 4;
        return value;
    }

    // The next `count` bytes, or an empty span when fewer are left.
    std::span<const uint8_t> take(size_t count)
    {
        if (!has(count)) {
            fail();
            return {};
        }
        if (count == 0) {
            return {};  // the position may lie past the data
        }
        std::span<const uint8_t> bytes = data.subspan(pos, count);
        pos += count;
        return bytes;
    }

    void skip(size_t count) { take(count); }

private:
    uint8_t fail()
    {
        pos = data.size();
        ranOut = true;
        return 0;
    }
};
