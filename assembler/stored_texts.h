#pragma once
// The action sequences and the messages of a room, each stored once: a
// table of where each distinct run of bytes lies in its area, found by
// hashing the bytes and comparing them with the area itself, so that no
// copy of a text is kept beside the area.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct StoredTexts {
    struct Text {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    std::vector<Text> texts;
    std::vector<uint32_t> slots;  // open addressing: a text's index + 1, or 0 when free
    bool full = false;            // a text did not fit: the area would have grown too large
};

// The offset of `bytes` in `area` where they were stored before; else
// stores them, followed by `end`, at the end of the area and gives that
// offset. Nothing, and `full` set, when the area would grow past `largest`
// bytes.
std::optional<uint32_t> storeOnce(StoredTexts& stored, std::vector<uint8_t>& area, std::span<const uint8_t> bytes,
                                  std::span<const uint8_t> end, size_t largest);
