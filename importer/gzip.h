#pragma once
// gzip files (RFC 1952) and the deflate data inside them (RFC 1951), as .vgz
// files hold a VGM file. Every member is unpacked and checked against its
// CRC-32 and its size; a stream cut short, damaged or larger than the limit
// is refused with one line that says what was found.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Whether `bytes` begin as every gzip file does (1F 8B).
bool beginsAsGzip(std::span<const uint8_t> bytes);

struct Gunzipped {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when all is well
};

// Unpacks all members of the gzip file `file`, at most `limit` bytes of them.
Gunzipped gunzip(std::span<const uint8_t> file, size_t limit);
