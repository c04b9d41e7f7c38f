#pragma once
// Where the extractor's output files go. The extractor hands over each file
// as a name and the parts to write one after the other, every part a view
// into the image buffer; nothing is copied on the way. The program writes
// them to disk, tests and fuzzers keep them in memory.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

struct FileSink {
    // Creates or truncates the file `name` and writes `parts` in order.
    // Returns 0, or the errno of the failure to create or write it.
    std::function<int(const std::string& name, std::initializer_list<std::span<const uint8_t>> parts)> write;
};
