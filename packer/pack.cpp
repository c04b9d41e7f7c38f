#include "packer/pack.h"

#include "packer/disk_layout.h"
#include "packer/placement.h"
#include "packer/self_check.h"

namespace {

std::string planLine(const PlacedResource& placed)
{
    std::string line = placed.label + ": " + std::to_string(placed.size) + " bytes, ";
    switch (placed.placement) {
    case Placement::InPlace:
        line += "in place";
        break;
    case Placement::Moved:
        line += "moved from sector " + std::to_string(placed.fromSector) + " to sector " +
                std::to_string(placed.toSector);
        break;
    case Placement::New:
        line += "new, at sector " + std::to_string(placed.toSector);
        break;
    }
    return line + "\n";
}

}  // namespace

PackResult packImage(const std::string& imageName, const std::string& newImageName, std::span<const uint8_t> image,
                     const FolderFiles& folder, const std::vector<SectorRange>& freeSectors)
{
    PackResult result;
    LayoutResult layout = readLayout(imageName, image);
    if (!layout.read) {
        result.errors = layout.errors;
        return result;
    }
    const Changes changes = findChanges(layout.layout, folder);
    SectorMapResult sectors = mapSectors(layout.layout, image, freeSectors);
    result.errors = changes.errors + sectors.errors;
    if (!result.errors.empty()) {
        return result;
    }
    PackedImage packed = placeChanges(layout.layout, image, changes, std::move(sectors.map));
    result.errors = packed.failures;
    if (result.errors.empty()) {
        result.errors = checkPacked(newImageName, image, layout.layout, changes, packed);
    }
    if (!result.errors.empty()) {
        return result;
    }
    if (packed.placed.empty()) {
        result.plan = "no file differs from the image: " + newImageName + " is a copy of " + imageName + "\n";
    }
    for (const PlacedResource& placed : packed.placed) {
        result.plan += planLine(placed);
    }
    result.image = std::move(packed.image);
    result.packed = true;
    return result;
}
