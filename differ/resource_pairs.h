#pragma once
// The resources of two images side by side, by the names Diskpeeler gives
// them, in the order it writes them: WORDS.BIN, each room and its picture,
// the sounds, the views.

#include <string>
#include <vector>

#include "extractor/disk_files.h"

struct ResourcePair {
    const DiskFile* oldFile = nullptr;  // null: only the new image has it
    const DiskFile* newFile = nullptr;  // null: only the old image has it

    const std::string& name() const { return oldFile ? oldFile->name : newFile->name; }
};

std::vector<ResourcePair> pairResources(const DiskContents& oldDisk, const DiskContents& newDisk);
