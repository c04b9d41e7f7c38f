#pragma once
// The DOS and ISO code pages a disk's text is most often written in: what
// letter each byte from 80h up shows. Bytes below 80h are ASCII in all of
// them.

#include <array>
#include <cstddef>
#include <string_view>

constexpr size_t codePageHalf = 128;
constexpr size_t codePageFirstByte = 0x80;
using CodePageHalf = std::array<char32_t, codePageHalf>;

struct CodePage {
    std::string_view name;
    const CodePageHalf* upper = nullptr;
};

extern const std::array<CodePage, 3> builtInCodePages;
