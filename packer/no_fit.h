#pragma once
// What a resource that found no place is told: what fits where, in plain
// numbers, and the next step: a --free-sectors argument for a run of
// filler that no entry names, --compact when the free space is there but
// split, or how many bytes to cut.

#include <string>
#include <vector>

#include "packer/disk_map.h"
#include "packer/placement.h"

struct NoFitAdvice {
    std::string imageName;
    std::vector<MapRange> offered;  // runs of filler not yet named free
    bool compacted = false;         // --compact was given
};

std::string noFitLine(const NoFit& noFit, const NoFitAdvice& advice);
