#pragma once
// The whole packer on bytes in memory: the image, and the folder's files
// of the names Diskpeeler writes. It gives the new image, the plan (one
// line per resource put back) and the reasons it refuses.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "packer/folder_changes.h"
#include "packer/free_sectors.h"

struct PackResult {
    bool packed = false;         // `image` is the new image, checked, to be written
    std::vector<uint8_t> image;
    std::string plan;    // lines for standard output
    std::string errors;  // lines for standard error
};

// Puts every file of `folder` that differs from the image's back into a
// copy of `image`. Free sectors are those `freeSectors` names, or, when it
// names none, those that hold only F6. `imageName` and `newImageName`
// name the two images in messages.
PackResult packImage(const std::string& imageName, const std::string& newImageName, std::span<const uint8_t> image,
                     const FolderFiles& folder, const std::vector<SectorRange>& freeSectors);
