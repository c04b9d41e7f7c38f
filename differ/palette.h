#pragma once
// How the report marks its kinds of lines: nothing for a file or a pipe,
// the ANSI colours git uses for a terminal.

#include <string_view>

struct Palette {
    std::string_view header;    // a resource's name and the ---/+++ lines
    std::string_view hunk;      // @@ lines
    std::string_view removed;   // what only the old image holds
    std::string_view added;     // what only the new image holds
    std::string_view reset;     // back to plain text, before the line end
};

inline constexpr Palette plainText{};
inline constexpr Palette terminalColors{"\033[1m", "\033[36m", "\033[31m", "\033[32m", "\033[m"};
