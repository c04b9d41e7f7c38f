#pragma once
// What GD3.inf says of the game (its name, system, author, release date,
// who made the VGM files, notes), the lines sndtovgm puts in every VGM
// file's tag, as UTF-8 text for the index to head with.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct GameTagLine {
    std::string_view label;  // "Game", "Author", ...
    std::string text;        // UTF-8; a lone surrogate as U+FFFD
};

// The lines that hold any text, in the tag's order; none without GD3.inf.
std::vector<GameTagLine> gameTag(std::optional<std::span<const uint8_t>> gd3Info);
