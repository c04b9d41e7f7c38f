#pragma once
// The whole image, sector by sector, gathered into ranges of sectors that
// hold the same kind of thing: the directory, the dictionary, the resources
// of the same directory entries, a run of one filler byte, or data that no
// entry names. The free space is the sectors of F6 an entry can reach; runs
// of another filler byte (E5, 00, ...) that no entry names are offered, to
// be named with --free-sectors.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "packer/disk_layout.h"
#include "packer/free_sectors.h"

enum class SectorHolds { Directory, Dictionary, Resource, Filler, Data };

// Sectors `first` up to, not including, `end`, all holding the same.
struct MapRange {
    unsigned first = 0;
    unsigned end = 0;
    SectorHolds holds = SectorHolds::Data;
    std::vector<int> entries;  // a resource's: the directory entries that touch these sectors
    uint8_t filler = 0;        // a filler's: the byte every byte of these sectors holds
    bool reachable = true;     // an entry's start sector can name these
    bool whole = true;         // false for the image's last sector when the image ends inside it
};

struct DiskMap {
    size_t imageSize = 0;
    unsigned sectorCount = 0;  // the last one may be cut short
    std::vector<MapRange> ranges;
    FreeSpace free;                  // reachable whole sectors of F6 that no entry names
    unsigned longestRunStart = 0;    // where the longest of them starts
    std::vector<MapRange> offered;   // reachable runs of another filler byte that no entry names
};

DiskMap mapDisk(const DiskLayout& layout, std::span<const uint8_t> image);

// The files an entry's resource gives, as the plan names them:
// "RM.3 with PIC.3", "SND.5 to SND.8", "VIEW.2".
std::string entryLabel(const DiskLayout& layout, int index);

// The --free-sectors argument that names `range`: "956-1023".
std::string freeSectorsArgument(const MapRange& range);

// The line of the map that says what `range` holds, without its line feed:
// "sectors 20 to 21 (1024 bytes): the resource of directory entry 3 (RM.3 with PIC.3)".
std::string rangeText(const DiskLayout& layout, const DiskMap& map, const MapRange& range);

// The map as text, a line a range, then the free and the offered space.
std::string mapText(const std::string& imageName, const DiskLayout& layout, const DiskMap& map);

struct MapResult {
    bool read = false;   // `text` is the map
    std::string text;    // for standard output
    std::string errors;  // for standard error, when the image is not read
};

// The map of an image that Diskpeeler takes apart cleanly (Diskpacker --map).
MapResult mapImage(const std::string& imageName, std::span<const uint8_t> image);
