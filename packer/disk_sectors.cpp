/*
 * Runs the layout and the map over an image and copies the outcome into plain structures, one run
 * for each map range. diskSectors translates a range's kind with holdsOf and its entry numbers
 * into file names with appendEntryFiles; an image that cannot be read yields just the errors.
 */
#include "packer/disk_sectors.h"

#include "packer/disk_map.h"

namespace {

SectorsHold holdsOf(SectorHolds holds)
{
    // With no default case, a compiler can warn when a new SectorHolds value is not handled here.
    switch (holds) {
    case SectorHolds::Directory:
        return SectorsHold::Directory;
    case SectorHolds::Dictionary:
        return SectorsHold::Dictionary;
    case SectorHolds::Resource:
        return SectorsHold::Resource;
    case SectorHolds::Filler:
        return SectorsHold::Filler;
    case SectorHolds::Data:
        break;
    }
    return SectorsHold::Data;
}

// The files Diskpeeler wrote for the entry's resource: a room and its
// picture, the sounds of a block, a view; none for the unused entry.
void appendEntryFiles(std::vector<std::string>& files, const DiskLayout& layout, int index)
{
    // Skips names the extraction did not give, such as the picture of a room without one.
    const auto add = [&](const std::string& name) {
        if (layout.files.count(name) != 0) {
            files.push_back(name);
        }
    };
    switch (resourceKind(index)) {
    case ResourceKind::Room:
        add(roomFileName(index));
        add(pictureFileName(index));
        break;
    case ResourceKind::SoundBlock:
        for (int stream = 0; stream < soundsPerBlock; ++stream) {
            add(soundFileName(index, stream));
        }
        break;
    case ResourceKind::View:
        add(viewFileName(index));
        break;
    case ResourceKind::Unused:
        break;
    }
}

}  // namespace

DiskSectors diskSectors(const std::string& imageName, std::span<const uint8_t> image)
{
    DiskSectors sectors;
    const LayoutResult layout = readLayout(imageName, image);
    if (!layout.read) {
        sectors.errors = layout.errors;
        return sectors;
    }
    const DiskMap map = mapDisk(layout.layout, image);
    sectors.read = true;
    sectors.sectorSize = sectorSize;
    sectors.sectorCount = map.sectorCount;
    for (const MapRange& range : map.ranges) {
        // The values follow the order of SectorRun's members; the file list starts empty and is
        // filled below.
        SectorRun run{range.first, range.end, holdsOf(range.holds), {}, range.filler,
                      rangeText(layout.layout, map, range)};
        // The map lists entries in ascending order, which puts the files in entry order.
        for (int index : range.entries) {
            appendEntryFiles(run.files, layout.layout, index);
        }
        sectors.runs.push_back(std::move(run));
    }
    sectors.freeByte = formattedByte;
    sectors.freeSectors = map.free.sectors;
    sectors.longestRun = map.free.longestRun;
    sectors.longestRunStart = map.longestRunStart;
    return sectors;
}
