/*
 * Builds the sector map of an image and words it as text. mapDisk first counts how many located
 * entries touch each reachable sector, then classes the sectors one at a time with sectorRange,
 * merging neighbours of the same kind, and last sums up the free and offered ranges. mapText and
 * rangeText only put the finished map into words. mapImage runs the whole chain from raw bytes to
 * text and stops with the layout's errors if the image cannot be read.
 */
#include "packer/disk_map.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string byteHex(uint8_t byte)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", unsigned{byte});
    return text;
}

std::string plural(size_t count, const char* unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// `end` is exclusive, but the text names the last sector itself: 20 and 22 give "sectors 20 to
// 21".
std::string sectorsText(unsigned first, unsigned end)
{
    return end - first == 1 ? "sector " + std::to_string(first)
                            : "sectors " + std::to_string(first) + " to " + std::to_string(end - 1);
}

// What one sector holds, its range of one.
MapRange sectorRange(const DiskLayout& layout, std::span<const uint8_t> image, const std::vector<int>& users,
                     unsigned sector)
{
    MapRange range;
    range.first = sector;
    range.end = sector + 1;
    const ByteRange bytes = ByteRange{size_t{sector} * sectorSize, size_t{sector + 1} * sectorSize}.clippedTo(image.size());
    range.reachable = sector < reachableSectors;
    range.whole = bytes.length() == sectorSize;
    const ByteRange directory{layout.directoryStart, layout.directoryStart + directorySize};
    const ByteRange testBytes{directoryPlaceTest, directoryPlaceTest + directoryPlaceTestLength};
    // The order of these tests decides what a shared sector is called: the directory or its test
    // bytes win over the dictionary, the dictionary over resources, and only a sector that none of
    // them claims is examined byte by byte.
    if (directory.overlaps(bytes) || testBytes.overlaps(bytes)) {
        range.holds = SectorHolds::Directory;
    } else if (layout.dictionary.overlaps(bytes)) {
        range.holds = SectorHolds::Dictionary;
    } else if (range.reachable && users[sector] > 0) {
        range.holds = SectorHolds::Resource;
        // `users` covers only the reachable sectors, so the reachable test above must come before
        // the index into it. The count has ruled out untouched sectors; this scan finds which
        // entries touch this one, in ascending order.
        for (int index = 0; index < directoryEntryCount; ++index) {
            const EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
            const SectorSpan touched = touchedSectors(entry.slot.entry, entry.occupied);
            if (entry.located && touched.first <= sector && sector < touched.end) {
                range.entries.push_back(index);
            }
        }
    } else {
        const auto first = image.begin() + static_cast<std::ptrdiff_t>(bytes.begin);
        const auto last = image.begin() + static_cast<std::ptrdiff_t>(bytes.end);
        // The sector has at least one byte, as mapDisk stops at the image's last sector, so
        // `first` can be dereferenced. A sector cut short is judged on the bytes it has.
        const bool oneByte = std::all_of(first, last, [&](uint8_t byte) { return byte == *first; });
        range.holds = oneByte ? SectorHolds::Filler : SectorHolds::Data;
        range.filler = oneByte ? *first : 0;
    }
    return range;
}

bool sameKind(const MapRange& a, const MapRange& b)
{
    // Entries must match exactly, so a sector touched by entries 3 and 4 is not joined to one
    // touched by 3 alone. The reachable and whole flags split a run of the same filler at the
    // limit of reach and at a cut last sector.
    return a.holds == b.holds && a.entries == b.entries && a.filler == b.filler && a.reachable == b.reachable &&
           a.whole == b.whole;
}

bool isFree(const MapRange& range)
{
    return range.holds == SectorHolds::Filler && range.filler == formattedByte && range.reachable && range.whole;
}

bool isOffered(const MapRange& range)
{
    // Filler sectors out of reach or cut short are neither free nor offered.
    return range.holds == SectorHolds::Filler && range.filler != formattedByte && range.reachable && range.whole;
}

std::string holdsText(const DiskLayout& layout, const MapRange& range)
{
    switch (range.holds) {
    case SectorHolds::Directory:
        return "the resource directory";
    case SectorHolds::Dictionary:
        return "the dictionary (WORDS.BIN)";
    case SectorHolds::Resource: {
        std::string text = range.entries.size() == 1 ? "the resource of directory entry " : "the resources of entries ";
        for (size_t at = 0; at < range.entries.size(); ++at) {
            // Commas stand between entries and "and" before the last: 1, 2 and 3.
            text += (at == 0 ? "" : at + 1 == range.entries.size() ? " and " : ", ") + std::to_string(range.entries[at]);
        }
        text += " (";
        for (size_t at = 0; at < range.entries.size(); ++at) {
            text += (at == 0 ? "" : "; ") + entryLabel(layout, range.entries[at]);
        }
        return text + ")";
    }
    case SectorHolds::Filler:
        if (isFree(range)) {
            return "free: only " + byteHex(range.filler);
        }
        // F6 gets this wording too when its sectors are out of reach or cut short.
        return "only " + byteHex(range.filler) + ", which no entry names";
    case SectorHolds::Data:
        return "data that no directory entry names";
    }
    return "";
}

}  // namespace

std::string entryLabel(const DiskLayout& layout, int index)
{
    switch (resourceKind(index)) {
    case ResourceKind::Room:
        // The picture is named only if the extraction gave one.
        return layout.files.count(pictureFileName(index)) == 0
                   ? roomFileName(index)
                   : roomFileName(index) + " with " + pictureFileName(index);
    case ResourceKind::SoundBlock:
        return soundFileName(index, 0) + " to " + soundFileName(index, soundsPerBlock - 1);
    case ResourceKind::Unused:
        return "the unused entry " + std::to_string(index);
    case ResourceKind::View:
        return viewFileName(index);
    }
    return "";
}

std::string freeSectorsArgument(const MapRange& range)
{
    return std::to_string(range.first) + "-" + std::to_string(range.end - 1);
}

DiskMap mapDisk(const DiskLayout& layout, std::span<const uint8_t> image)
{
    DiskMap map;
    map.imageSize = image.size();
    // Rounds up so that a partial sector counts: with sectors of 512 bytes, 1300 bytes make 3.
    map.sectorCount = static_cast<unsigned>((image.size() + sectorSize - 1) / sectorSize);
    std::vector<int> users(reachableSectors, 0);
    for (const EntryLayout& entry : layout.entries) {
        if (!entry.located) {
            continue;
        }
        const SectorSpan touched = touchedSectors(entry.slot.entry, entry.occupied);
        // The bound keeps the count inside `users` if an entry's bytes run past the reachable
        // sectors.
        for (unsigned sector = touched.first; sector < std::min(touched.end, reachableSectors); ++sector) {
            ++users[sector];
        }
    }
    for (unsigned sector = 0; sector < map.sectorCount; ++sector) {
        MapRange range = sectorRange(layout, image, users, sector);
        if (!map.ranges.empty() && sameKind(map.ranges.back(), range)) {
            map.ranges.back().end = range.end;
        } else {
            map.ranges.push_back(std::move(range));
        }
    }
    // Adjacent free sectors are merged by now, so a range's length is that of the full run. Of
    // equal runs the first is kept, as only a longer one replaces it.
    for (const MapRange& range : map.ranges) {
        const unsigned length = range.end - range.first;
        if (isFree(range)) {
            map.free.sectors += length;
            if (length > map.free.longestRun) {
                map.free.longestRun = length;
                map.longestRunStart = range.first;
            }
        } else if (isOffered(range)) {
            map.offered.push_back(range);
        }
    }
    return map;
}

std::string rangeText(const DiskLayout& layout, const DiskMap& map, const MapRange& range)
{
    // The byte count stops at the image's end: with sectors of 512 bytes, sector 2 of a 1300-byte
    // image gives 1300 - 1024 = 276 bytes.
    std::string text =
        sectorsText(range.first, range.end) + " (" +
        plural(std::min(size_t{range.end} * sectorSize, map.imageSize) - size_t{range.first} * sectorSize, "byte") +
        "): " + holdsText(layout, range);
    if (!range.reachable) {
        text += "; beyond the sectors an entry reaches";
    }
    return range.whole ? text : text + "; the image ends inside it";
}

std::string mapText(const std::string& imageName, const DiskLayout& layout, const DiskMap& map)
{
    // The highest sector named is the image's last one or the limit of reach, whichever is lower.
    std::string text = imageName + ": " + plural(map.imageSize, "byte") + ", " + plural(map.sectorCount, "sector") +
                       " of " + std::to_string(sectorSize) + " bytes; a directory entry reaches sectors 0 to " +
                       std::to_string(std::min(map.sectorCount, reachableSectors) - 1) + "\n";
    for (const MapRange& range : map.ranges) {
        text += rangeText(layout, map, range) + "\n";
    }
    text += "free: " + plural(map.free.sectors, "sector") + " (" +
            plural(size_t{map.free.sectors} * sectorSize, "byte") + ") of " + byteHex(formattedByte);
    if (map.free.sectors > 0) {
        text += ", the longest run " + plural(map.free.longestRun, "sector") + " (" +
                plural(size_t{map.free.longestRun} * sectorSize, "byte") + ") from sector " +
                std::to_string(map.longestRunStart);
    }
    text += "\n";
    for (const MapRange& range : map.offered) {
        text += "offered: " + sectorsText(range.first, range.end) + " (" +
                plural(size_t{range.end - range.first} * sectorSize, "byte") + ") of " + byteHex(range.filler) +
                "; to use them, add --free-sectors " + freeSectorsArgument(range) + "\n";
    }
    return text;
}

MapResult mapImage(const std::string& imageName, std::span<const uint8_t> image)
{
    MapResult result;
    LayoutResult layout = readLayout(imageName, image);
    if (!layout.read) {
        result.errors = layout.errors;
        return result;
    }
    result.text = mapText(imageName, layout.layout, mapDisk(layout.layout, image));
    result.read = true;
    return result;
}
