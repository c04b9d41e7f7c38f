#pragma once
// Puts the changed resources back into a copy of the image. Each goes into
// its own extent when it fits there; otherwise, and for a new entry, into
// the lowest run of free sectors that holds it, its entry rewritten with
// the new start sector, byte offset 0 and sector count, its ignored bits
// kept. No byte that another resource's reading takes (its room and
// picture, sound block or view, or the whole extent of a room whose
// picture search found no FF) is changed; nor the directory, its test
// bytes or the dictionary, but through the entries and the vocabulary
// that own them. The unused bytes of a written extent, and of the place a
// resource left, become F6.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "packer/disk_layout.h"
#include "packer/folder_changes.h"
#include "packer/free_sectors.h"

enum class Placement { InPlace, Moved, New };

struct PlacedResource {
    int entry = -1;      // its directory entry; -1 for WORDS.BIN
    std::string label;   // WORDS.BIN, or as the change names it
    size_t size = 0;     // the bytes put back
    Placement placement = Placement::InPlace;
    unsigned fromSector = 0;  // a moved resource's old start sector
    unsigned toSector = 0;    // a moved or new resource's start sector
    ByteRange extent;         // where its entry now says it lies
};

// A resource that found no place, with the numbers that say why.
struct NoFit {
    int entry = 0;
    std::string label;
    size_t size = 0;          // the bytes it needs
    bool isNew = false;       // it had no place before
    ByteRange place;          // its old extent
    size_t roomInPlace = 0;   // the bytes of its place before another's bytes or the end
    int blockedBy = noEntry;  // what ends that room: an entry, reservedBytes, or noEntry (its own end)
    unsigned needed = 0;      // the sectors in a row it needs
    FreeSpace free;           // the free space when it was looked for
    static constexpr int noEntry = -2;
    static constexpr int reservedBytes = -1;  // the directory, its test bytes or the dictionary
};

// What --compact did: the resources it moved down, and the free space's
// longest run before and after.
struct Compaction {
    int moved = 0;
    FreeSpace before;
    FreeSpace after;
};

struct PackedImage {
    std::vector<uint8_t> image;
    std::vector<PlacedResource> placed;  // WORDS.BIN first, then in entry order
    // Every byte the packing may have changed: the old and new extents of
    // the resources put back, the sectors they left, the rewritten entries
    // and the dictionary.
    std::vector<ByteRange> changed;
    std::vector<NoFit> failures;  // the resources that do not fit
    Compaction compaction;
};

// With `compact`, the resources of `changes` marked `compacting` are moved
// down into the lowest free run that lies below them, in the order of their
// sectors, after the changed resources that move have left their places
// and before they take new ones.
PackedImage placeChanges(const DiskLayout& layout, std::span<const uint8_t> image, const Changes& changes,
                         SectorMap sectors);
