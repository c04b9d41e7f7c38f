#pragma once
// Deflate data (RFC 1951): stored, fixed-Huffman and dynamic-Huffman blocks,
// read through a ByteReader so that nothing past the data is ever touched.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_reader.h"

// Appends the deflate stream at the reader's place to `out` and leaves the
// reader on the first byte after it. An empty string when all is well, else
// what is wrong; `out` is not to be used then. More than `limit` bytes in
// `out` is an error.
std::string inflate(ByteReader& input, std::vector<uint8_t>& out, size_t limit);
