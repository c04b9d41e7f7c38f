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

struct PackOptions {
    bool overwriteData = false;  // named sectors may hold data no entry names
    bool compact = false;        // move resources down to close the gaps between them
};

// Puts every file of `folder` that differs from the image's back into a
// copy of `image`. Free sectors are those that hold only F6 and those
// `freeSectors` names. A folder that holds none of the image's files is
// refused: it is not where the image was taken apart. `imageName` and
// `newImageName` name the two images in messages.
PackResult packImage(const std::string& imageName, const std::string& newImageName, std::span<const uint8_t> image,
                     const FolderFiles& folder, const std::vector<SectorRange>& freeSectors,
                     const PackOptions& options = {});
