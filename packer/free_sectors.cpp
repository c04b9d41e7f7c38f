#include "packer/free_sectors.h"

#include <algorithm>

namespace {

unsigned sectorOf(size_t offset)
{
    return static_cast<unsigned>(offset / sectorSize);
}

// The sectors that hold any byte of `range`.
SectorSpan sectorsOf(ByteRange range)
{
    if (range.empty()) {
        return {};
    }
    return {sectorOf(range.begin), sectorOf(range.end - 1) + 1};
}

ByteRange bytesOf(unsigned sector)
{
    return {size_t{sector} * sectorSize, (size_t{sector} + 1) * sectorSize};
}

// Why a sector the user named cannot be free, or nothing.
std::string namedSectorProblem(const SectorMap& map, const DiskLayout& layout, unsigned sector)
{
    if (sector >= reachableSectors) {
        return "lies beyond the " + std::to_string(reachableSectors) + " sectors a directory entry can reach";
    }
    if (bytesOf(sector).end > layout.imageSize) {
        return "lies beyond the end of the image of " + std::to_string(layout.imageSize) + " bytes";
    }
    if (map.barred[sector]) {
        return "holds the resource directory, its test bytes or the dictionary";
    }
    if (map.users[sector] > 0) {
        for (int index = 0; index < directoryEntryCount; ++index) {
            const EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
            const SectorSpan touched = touchedSectors(entry.slot.entry, entry.occupied);
            if (!entry.slot.empty && touched.first <= sector && sector < touched.end) {
                return "is used by directory entry " + std::to_string(index);
            }
        }
    }
    return "";
}

}  // namespace

SectorSpan touchedSectors(const DirectoryEntry& entry, ByteRange occupied)
{
    // An entry of no sectors still touches the sector it starts in.
    const unsigned named = std::max<unsigned>(entry.sectorCount, 1);
    SectorSpan touched{entry.startSector, entry.startSector + named};
    const SectorSpan read = sectorsOf(occupied);
    if (read.end > read.first) {
        touched.first = std::min(touched.first, read.first);
        touched.end = std::max(touched.end, read.end);
    }
    return touched;
}

SectorMapResult mapSectors(const DiskLayout& layout, std::span<const uint8_t> image,
                           const std::vector<SectorRange>& named)
{
    SectorMapResult result;
    SectorMap& map = result.map;
    map.users.assign(reachableSectors, 0);
    map.barred.assign(reachableSectors, false);
    map.free.assign(reachableSectors, false);
    for (unsigned sector = 0; sector < reachableSectors; ++sector) {
        const ByteRange bytes = bytesOf(sector);
        map.barred[sector] = bytes.end > image.size() ||
                             std::any_of(layout.reserved.begin(), layout.reserved.end(),
                                         [&](const ByteRange& reserved) { return reserved.overlaps(bytes); });
    }
    for (const EntryLayout& entry : layout.entries) {
        if (!entry.slot.empty) {
            addUser(map, touchedSectors(entry.slot.entry, entry.occupied));
        }
    }
    for (const SectorRange& range : named) {
        for (unsigned sector = range.first; sector <= range.last; ++sector) {
            const std::string problem = namedSectorProblem(map, layout, sector);
            if (!problem.empty()) {
                result.errors += "--free-sectors " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                                 ": sector " + std::to_string(sector) + " " + problem + "; it cannot be free\n";
                break;
            }
            map.free[sector] = true;
        }
    }
    if (!named.empty()) {
        return result;
    }
    for (unsigned sector = 0; sector < reachableSectors; ++sector) {
        if (map.barred[sector] || map.users[sector] > 0) {
            continue;
        }
        std::span<const uint8_t> bytes = image.subspan(bytesOf(sector).begin, sectorSize);
        map.free[sector] = std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == formattedByte; });
    }
    return result;
}

void addUser(SectorMap& map, SectorSpan sectors)
{
    for (unsigned sector = sectors.first; sector < std::min(sectors.end, reachableSectors); ++sector) {
        ++map.users[sector];
        map.free[sector] = false;
    }
}

std::vector<unsigned> removeUser(SectorMap& map, SectorSpan sectors)
{
    std::vector<unsigned> unused;
    for (unsigned sector = sectors.first; sector < std::min(sectors.end, reachableSectors); ++sector) {
        if (--map.users[sector] == 0 && !map.barred[sector]) {
            unused.push_back(sector);
        }
    }
    return unused;
}

std::optional<unsigned> findFreeRun(const SectorMap& map, unsigned count, unsigned from)
{
    unsigned run = 0;
    for (unsigned sector = from; sector < reachableSectors; ++sector) {
        run = map.free[sector] ? run + 1 : 0;
        if (run == count) {
            return sector + 1 - count;
        }
    }
    return std::nullopt;
}

FreeSpace freeSpace(const SectorMap& map)
{
    FreeSpace space;
    unsigned run = 0;
    for (bool isFree : map.free) {
        run = isFree ? run + 1 : 0;
        space.sectors += isFree ? 1 : 0;
        space.longestRun = std::max(space.longestRun, run);
    }
    return space;
}
