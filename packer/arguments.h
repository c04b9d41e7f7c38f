#pragma once
// Diskpacker's command line:
//   Diskpacker [--dry-run] [--free-sectors FIRST-LAST]... imagefile newimage
// Options may stand anywhere; "--" ends them, for a file whose name starts
// with a dash.

#include <optional>
#include <string>
#include <vector>

#include "packer/free_sectors.h"

inline constexpr const char* packerUsage =
    "usage: Diskpacker [--dry-run] [--free-sectors FIRST-LAST]... imagefile newimage\n";

struct PackerArguments {
    bool dryRun = false;
    std::vector<SectorRange> freeSectors;
    std::string imagePath;
    std::string newImagePath;
};

struct ParsedArguments {
    std::optional<PackerArguments> arguments;
    std::string error;  // lines for standard error when there are none
};

ParsedArguments parseArguments(int argc, const char* const* argv);
