#pragma once
// Which sectors a moved or new resource may take. A sector is free when it
// lies whole inside the image and among the 1024 an entry can reach, no
// directory entry touches it, it holds none of the directory, its test
// bytes or the dictionary, and every byte of it is F6, as a freshly
// formatted disk has it; or, instead of that last test, when the user
// names it and it holds one byte repeated (any bytes with --overwrite-data:
// a sector of data that no entry names may be the game's own program).
// Sectors that only a moved resource used become free.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "packer/disk_layout.h"

// What every byte of a freshly formatted disk holds; the filler of the
// bytes a resource leaves unused. It is never a picture's end byte FF.
constexpr uint8_t formattedByte = 0xF6;
static_assert(formattedByte != pictureEndByte);

// A start sector has 10 bits: an entry reaches sectors 0 to 1023.
constexpr unsigned reachableSectors = 1024;

// Sectors FIRST to LAST, both included, as the user names them.
struct SectorRange {
    unsigned first = 0;
    unsigned last = 0;
};

struct SectorMap {
    std::vector<int> users;     // per reachable sector: how many directory entries touch it
    std::vector<bool> barred;   // never free: outside the image, or holding reserved bytes
    std::vector<bool> free;     // free now
};

// The sectors from `first` up to, not including, `end`.
struct SectorSpan {
    unsigned first = 0;
    unsigned end = 0;
};

// The sectors an entry touches: those its fields name, and those of the
// bytes the extractor reads for it.
SectorSpan touchedSectors(const DirectoryEntry& entry, ByteRange occupied);

struct SectorMapResult {
    SectorMap map;
    std::string errors;  // a line for each named sector that cannot be free
};

// The free sectors of the image: every sector that holds only F6, and
// those named in `named`, which must hold one byte repeated unless
// `overwriteData`.
SectorMapResult mapSectors(const DiskLayout& layout, std::span<const uint8_t> image,
                           const std::vector<SectorRange>& named, bool overwriteData);

void addUser(SectorMap& map, SectorSpan sectors);
// Takes one user off each sector; returns those that no entry touches any
// more and may be free.
std::vector<unsigned> removeUser(SectorMap& map, SectorSpan sectors);

// The lowest start of `count` free sectors in a row at or above `from`.
std::optional<unsigned> findFreeRun(const SectorMap& map, unsigned count, unsigned from);

struct FreeSpace {
    unsigned sectors = 0;     // free sectors in all
    unsigned longestRun = 0;  // the most of them in a row
};
FreeSpace freeSpace(const SectorMap& map);
