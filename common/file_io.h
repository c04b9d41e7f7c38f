#pragma once
// Whole-file loading and writing, shared by the three programs.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

enum class LoadError {
    None,
    Open,       // cannot be opened (or is a directory); systemError says why
    Size,       // its size cannot be taken by seeking
    Memory,     // no buffer of that size can be had
    ShortRead,  // fewer bytes arrived than the size promised
};

struct LoadedFile {
    std::vector<uint8_t> bytes;
    LoadError error = LoadError::None;
    int systemError = 0;  // errno of the failing call, 0 when there was none
};

// Opens `path` as raw bytes, seeks to its end to learn its size, takes a
// buffer of exactly that size, seeks back and reads it with one read.
LoadedFile loadFile(const char* path);

// Creates or truncates `path` and writes `parts` one after the other, one
// write each. Every write and the close are checked. Returns 0 on success,
// else the errno of the first failure.
int writeFile(const char* path, std::initializer_list<std::span<const uint8_t>> parts);
