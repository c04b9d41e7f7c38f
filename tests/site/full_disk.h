#pragma once
// A full disk as a game's own tools fill one: 90 large rooms made as the
// guesser's tests make them (tests/guesser/generated_disk.h: thousands of
// calls, a few actions called far more than the rest, every message
// printed), 200 words in 50 groups, and a GAMEDEFS of the rooms' true
// signatures. On it the cross-reference lists grow as long as they get.

#include <cstdint>
#include <string>
#include <vector>

#include "lister/names.h"

struct FullSiteDisk {
    std::vector<uint8_t> image;
    NameTables names;      // the true signatures, each action named "aN"
    std::string gamedefs;  // the same as a GAMEDEFS file
};

const FullSiteDisk& fullSiteDisk();
