#pragma once
// Diskpacker's command line:
//   Diskpacker [--dry-run] [--compact] [--overwrite-data] [--free-sectors FIRST-LAST]... imagefile newimage
//   Diskpacker --map imagefile
// Options may stand anywhere; "--" ends them, for a file whose name starts
// with a dash.

#include <optional>
#include <string>
#include <vector>

#include "packer/free_sectors.h"

inline constexpr const char* packerUsage =
    "usage: Diskpacker [--dry-run] [--compact] [--overwrite-data] [--free-sectors FIRST-LAST]... imagefile newimage, "
    "or Diskpacker --map imagefile\n";

struct PackerArguments {
    bool map = false;  // print the image's map, write nothing
    bool dryRun = false;
    bool compact = false;
    bool overwriteData = false;
    std::vector<SectorRange> freeSectors;
    std::string imagePath;
    std::string newImagePath;
};

struct ParsedArguments {
    std::optional<PackerArguments> arguments;
    std::string error;  // lines for standard error when there are none
};

ParsedArguments parseArguments(int argc, const char* const* argv);
