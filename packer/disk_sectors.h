#pragma once
// The image's map (disk_map) in plain terms, for readers that see the image
// as files and their places, as the site does: runs of sectors, each with
// the files it holds and the line Diskpacker --map prints for it. Nothing
// of the extractor's or the packer's own types shows through.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class SectorsHold { Directory, Dictionary, Resource, Filler, Data };

// Sectors `first` up to, not including, `end`, all holding the same.
struct SectorRun {
    unsigned first = 0;
    unsigned end = 0;
    SectorsHold holds = SectorsHold::Data;
    std::vector<std::string> files;  // a resource's: the files of the entries that touch them, in entry order
    uint8_t filler = 0;              // a filler's: the byte every byte of these sectors holds
    std::string text;                // what Diskpacker --map says of them
};

struct DiskSectors {
    bool read = false;   // the image was taken apart cleanly and `runs` cover it
    std::string errors;  // why not: Diskpeeler's lines
    size_t sectorSize = 0;
    unsigned sectorCount = 0;  // the last one may be cut short
    std::vector<SectorRun> runs;
    uint8_t freeByte = 0;          // the filler of free sectors
    unsigned freeSectors = 0;      // whole sectors of it that an entry can reach and none names
    unsigned longestRun = 0;       // the most of them in a row
    unsigned longestRunStart = 0;  // where that run starts
};

// The map of `image`; `imageName` names it in the errors.
DiskSectors diskSectors(const std::string& imageName, std::span<const uint8_t> image);
