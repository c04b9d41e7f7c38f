/*
 * Keeps, for each sector an entry can reach, a count of the entries that touch it, whether it is
 * barred, and whether it is free. mapSectors builds this from the layout and the image: barred
 * sectors first, then users, then free ones, then those the user named, each step relying on the
 * ones before. Afterwards addUser and removeUser update the counts as resources move, while
 * findFreeRun and freeSpace read the free marks.
 */
#include "packer/free_sectors.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

unsigned sectorOf(size_t offset)
{
    return static_cast<unsigned>(offset / sectorSize);
}

// The sectors that hold any byte of `range`.
SectorSpan sectorsOf(ByteRange range)
{
    // An empty range has no last byte, and at offset 0 range.end - 1 would wrap round to a huge
    // number.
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
    // This test has to come first, as the map's lists have no element for a sector beyond the
    // reachable ones. The image's end comes before `barred`, which is also set outside the image
    // and would give the wrong reason.
    if (sector >= reachableSectors) {
        return "lies beyond the " + std::to_string(reachableSectors) + " sectors a directory entry can reach; it "
               "cannot be free";
    }
    if (bytesOf(sector).end > layout.imageSize) {
        return "lies beyond the end of the image of " + std::to_string(layout.imageSize) + " bytes; it cannot be free";
    }
    if (map.barred[sector]) {
        return "holds the resource directory, its test bytes or the dictionary; it cannot be free";
    }
    if (map.users[sector] > 0) {
        // The count does not say who the users are, so the entries are searched again. When
        // several share the sector, the one with the lowest number is named.
        for (int index = 0; index < directoryEntryCount; ++index) {
            const EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
            const SectorSpan touched = touchedSectors(entry.slot.entry, entry.occupied);
            if (!entry.slot.empty && touched.first <= sector && sector < touched.end) {
                return "is used by directory entry " + std::to_string(index) + "; it cannot be free";
            }
        }
    }
    return "";
}

// Why a sector that no entry names may still be in use: it holds data, not
// one byte repeated, and may be the game's own program. Nothing when it
// holds one byte repeated.
std::string dataProblem(std::span<const uint8_t> bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [&](uint8_t byte) { return byte == bytes.front(); })) {
        return "";
    }
    std::array<bool, 256> seen{};
    for (uint8_t byte : bytes) {
        seen[byte] = true;
    }
    // Four bytes take 11 characters and the closing zero. The caller passes a whole sector, so the
    // first four bytes are there.
    char first[32];
    std::snprintf(first, sizeof first, "%02X %02X %02X %02X", unsigned{bytes[0]}, unsigned{bytes[1]},
                  unsigned{bytes[2]}, unsigned{bytes[3]});
    return "holds data that no directory entry names (" + std::to_string(std::count(seen.begin(), seen.end(), true)) +
           " different byte values, starting " + first +
           "), which may be the game's own program; give --overwrite-data to use it all the same";
}

}  // namespace

// Gives one span over both the sectors the fields name and those the bytes lie in. An entry that
// starts at 10 and counts 2 names 10 and 11; if its bytes lie in 11 to 13, the result is 10 up to
// 14. With a count of 0 and no bytes it is 10 up to 11.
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
                           const std::vector<SectorRange>& named, bool overwriteData)
{
    SectorMapResult result;
    SectorMap& map = result.map;
    map.users.assign(reachableSectors, 0);
    map.barred.assign(reachableSectors, false);
    map.free.assign(reachableSectors, false);
    for (unsigned sector = 0; sector < reachableSectors; ++sector) {
        const ByteRange bytes = bytesOf(sector);
        // A last sector that the image holds only in part is barred too. The later steps depend on
        // this: they take sectorSize bytes of a sector that is not barred without asking again
        // whether they are there.
        map.barred[sector] = bytes.end > image.size() ||
                             std::any_of(layout.reserved.begin(), layout.reserved.end(),
                                         [&](const ByteRange& reserved) { return reserved.overlaps(bytes); });
    }
    for (const EntryLayout& entry : layout.entries) {
        // The fields of an empty entry point at nothing, so it must not keep a sector in use.
        if (!entry.slot.empty) {
            addUser(map, touchedSectors(entry.slot.entry, entry.occupied));
        }
    }
    for (unsigned sector = 0; sector < reachableSectors; ++sector) {
        if (!map.barred[sector] && map.users[sector] == 0) {
            std::span<const uint8_t> bytes = image.subspan(bytesOf(sector).begin, sectorSize);
            map.free[sector] =
                std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == formattedByte; });
        }
    }
    for (const SectorRange& range : named) {
        // A range stops at its first bad sector. If 7 fails in 5-9, there is one line for 7, and 8
        // and 9 are not tested; the next range is still looked at.
        for (unsigned sector = range.first; sector <= range.last; ++sector) {
            std::string problem = namedSectorProblem(map, layout, sector);
            // overwriteData lifts the test of the bytes alone; a sector that is barred or in use
            // stays refused. The bytes are taken after the other tests, which prove that the
            // sector lies inside the image.
            if (problem.empty() && !overwriteData) {
                problem = dataProblem(image.subspan(bytesOf(sector).begin, sectorSize));
            }
            if (!problem.empty()) {
                result.errors += "--free-sectors " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                                 ": sector " + std::to_string(sector) + " " + problem + "\n";
                break;
            }
            map.free[sector] = true;
        }
    }
    return result;
}

void addUser(SectorMap& map, SectorSpan sectors)
{
    // The span is cut at the reachable sectors: 1020 up to 1028 counts for 1020 to 1023.
    // removeUser cuts in the same way, so the two balance.
    for (unsigned sector = sectors.first; sector < std::min(sectors.end, reachableSectors); ++sector) {
        ++map.users[sector];
        map.free[sector] = false;
    }
}

// Call it with a span that addUser counted before, or the counts drop below zero and no longer
// tell when a sector falls out of use. The sectors returned are not marked free here; that is left
// to the caller.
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
    // A sector that is not free sets the run back to 0. With 3, 4, 6, 7 and 8 free and a count of
    // 3, the run reaches 3 at sector 8 and the start is 8 + 1 - 3 = 6. The count is expected to be
    // at least 1.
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
    // Counts runs as findFreeRun does: with 3, 4, 6, 7 and 8 free it gives 5 sectors and a longest
    // run of 3.
    FreeSpace space;
    unsigned run = 0;
    for (bool isFree : map.free) {
        run = isFree ? run + 1 : 0;
        space.sectors += isFree ? 1 : 0;
        space.longestRun = std::max(space.longestRun, run);
    }
    return space;
}
