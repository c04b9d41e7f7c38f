#pragma once
// Rooms built from their four areas, and listings of them, for the lister's
// tests.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lister/names.h"
#include "lister/words.h"

using Bytes = std::vector<uint8_t>;

struct RoomParts {
    Bytes actions;
    Bytes idle;
    Bytes input;
    Bytes messages;
};

// A room file whose header gives exactly the four areas' lengths.
Bytes buildRoom(const RoomParts& parts);

// A room whose listing is several times the 64 KiB listing buffer: an Idle
// script of 300 calls of a sequence of 60 actions, each line 16 bytes.
Bytes longListingRoom();

// Expected listing lines, each with its count of leading tabs.
using TabbedLines = std::vector<std::pair<int, std::string>>;
std::string tabbed(const TabbedLines& lines);

// The tables a listing reads; tests set names and signatures directly.
struct Lister {
    NameTables names;
    WordTable words;

    Lister();
    // The whole output: both banners and both listings.
    std::string list(const Bytes& roomFile) const;
    // The text that the Idle listing alone printed.
    std::string idle(const Bytes& roomFile) const;
    // The text that the Input listing alone printed, after an Idle listing
    // run as in a real run (so the last opcode carries over).
    std::string input(const Bytes& roomFile) const;
    // The text of one action sequence at `offset` in the action area, at
    // depth 1 as inside a script block.
    std::string actions(const Bytes& roomFile, uint16_t offset) const;

    void defineWords(const Bytes& wordsFile);
    void defineAction(uint8_t code, const std::string& name, std::vector<ArgType> args);
};
