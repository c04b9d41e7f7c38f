/*
 * Builds the one line that tells the user why a resource does not fit and what to do about it.
 * noFitLine joins its size, the room in its present place, the free space, and a next step. The
 * figures come ready in NoFit and NoFitAdvice; nothing is searched or changed on the disk here.
 */
#include "packer/no_fit.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string bytes(size_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string sectorsOf(ByteRange range)
{
    const size_t first = range.begin / sectorSize;
    // The end is not included, hence the - 1; max() makes an empty range name the sector it starts
    // in. From 2 * sectorSize to 3 * sectorSize + 1 gives sectors 2 to 3.
    const size_t last = (std::max(range.end, range.begin + 1) - 1) / sectorSize;
    return first == last ? "sector " + std::to_string(first)
                         : "sectors " + std::to_string(first) + " to " + std::to_string(last);
}

std::string placeText(const NoFit& noFit)
{
    if (noFit.isNew) {
        return "it is new and has no place yet";
    }
    std::string text = "its place (" + sectorsOf(noFit.place) + ") has room for " + bytes(noFit.roomInPlace);
    // blockedBy is an entry's number unless it has one of two special values, which must be ruled
    // out before it is printed as a number. With noEntry the text ends after the room.
    if (noFit.blockedBy == NoFit::reservedBytes) {
        text += ", where the directory or the dictionary begins";
    } else if (noFit.blockedBy != NoFit::noEntry) {
        text += ", where bytes of directory entry " + std::to_string(noFit.blockedBy) + "'s resource begin";
    }
    return text;
}

std::string freeText(const NoFit& noFit)
{
    const std::string needed = std::to_string(noFit.needed) + " in a row (" + bytes(size_t{noFit.needed} * sectorSize) + ")";
    // Tested first, because no amount of free space helps a resource that one entry cannot
    // describe. The largest need that passes is 1023 sectors.
    if (noFit.needed >= reachableSectors) {
        return "it needs " + needed + ", more than an entry can count";
    }
    if (noFit.free.sectors == 0) {
        return "no sector is free, and it needs " + needed;
    }
    return "the free space is " + std::to_string(noFit.free.sectors) + (noFit.free.sectors == 1 ? " sector" : " sectors") +
           ", at most " + std::to_string(noFit.free.longestRun) + " in a row (" +
           bytes(size_t{noFit.free.longestRun} * sectorSize) + "), and it needs " + needed;
}

std::string filler(uint8_t byte)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", unsigned{byte});
    return text;
}

std::string nextStep(const NoFit& noFit, const NoFitAdvice& advice)
{
    // The longest run of filler that would hold it, the lowest of those as long.
    const MapRange* offered = nullptr;
    for (const MapRange& range : advice.offered) {
        const unsigned length = range.end - range.first;
        // The strict > keeps the earlier of two equally long ranges. With 4 needed and lengths 5,
        // 8 and 8, the second is chosen.
        if (noFit.needed < reachableSectors && length >= noFit.needed &&
            (offered == nullptr || length > offered->end - offered->first)) {
            offered = &range;
        }
    }
    // The advice goes from the least costly to the most: name unused sectors, then compact, then
    // cut the resource.
    if (offered != nullptr) {
        return "sectors " + std::to_string(offered->first) + " to " + std::to_string(offered->end - 1) +
               " hold only " + filler(offered->filler) + " and no entry names them: to use them, add --free-sectors " +
               freeSectorsArgument(*offered);
    }
    // For example, 4 sectors needed, 6 free, but at most 3 in a row. Once compacting was tried
    // this advice is of no more use.
    if (!advice.compacted && noFit.needed < reachableSectors && noFit.free.sectors >= noFit.needed) {
        return "the free space is there but split: add --compact to move resources together";
    }
    // The most that could be kept, in the old place or in the longest run. The size has to be
    // above both, or the subtraction below would wrap. With 1000 bytes, room for 700 and no free
    // sector, it says to cut 300.
    const size_t fits = std::max(noFit.roomInPlace, size_t{noFit.free.longestRun} * sectorSize);
    const std::string map = "Diskpacker --map " + advice.imageName + " shows what each sector holds";
    if (fits == 0) {
        return "no byte of it fits anywhere; " + map;
    }
    return "cut " + bytes(noFit.size - fits) + " (" + bytes(fits) + " fit), or free sectors: " + map;
}

}  // namespace

std::string noFitLine(const NoFit& noFit, const NoFitAdvice& advice)
{
    return noFit.label + ": " + bytes(noFit.size) + " do not fit: " + placeText(noFit) + "; " + freeText(noFit) + "; " +
           nextStep(noFit, advice) + "\n";
}
