/*
 * Takes an image apart with the packer's layout code and reduces it to a few sizes: what each
 * located room may fill, what picture travels with it, and how many sectors are free. New room
 * sizes are then held against those figures, and a room too big for its place is charged for
 * sectors. Rooms without a known place get no line and do not affect the verdict.
 */
#include "translator/budget.h"

#include "extractor/directory.h"
#include "packer/disk_layout.h"
#include "packer/free_sectors.h"

std::optional<DiskBudget> readBudget(const std::string& imageName, std::span<const uint8_t> image,
                                     std::string& errors)
{
    const LayoutResult read = readLayout(imageName, image);
    if (!read.read) {
        errors += read.errors;
        return std::nullopt;
    }
    const DiskLayout& layout = read.layout;
    DiskBudget budget;
    for (size_t index = 0; index < layout.entries.size(); ++index) {
        const EntryLayout& entry = layout.entries[index];
        if (entry.kind != ResourceKind::Room || !entry.located) {
            continue;
        }
        // The picture is looked up by directory index, but the budget is keyed by room number,
        // hence the subtraction.
        const int number = static_cast<int>(index) - firstRoomEntry;
        auto picture = layout.files.find(pictureFileName(static_cast<int>(index)));
        const size_t pictureSize = picture == layout.files.end() ? 0 : picture->second.size();
        budget.pictureSizes[number] = pictureSize;
        // An extent of 3000 bytes with a picture of 1000 leaves the room 2000. The comparison
        // keeps the unsigned subtraction from wrapping to a huge place when the picture is the
        // larger.
        budget.roomPlaces[number] = entry.extent.length() > pictureSize ? entry.extent.length() - pictureSize : 0;
    }
    const SectorMapResult sectors = mapSectors(layout, image, {}, false);
    const FreeSpace space = freeSpace(sectors.map);
    budget.freeSectors = space.sectors;
    budget.longestRun = space.longestRun;
    return budget;
}

std::string budgetLines(const DiskBudget& budget, const std::vector<std::pair<int, size_t>>& rooms, bool& fits)
{
    std::string lines;
    size_t freeLeft = budget.freeSectors;
    std::vector<std::string> notFitting;
    size_t needed = 0;
    fits = true;
    for (const auto& [number, size] : rooms) {
        const std::string name = "RM." + std::to_string(number);
        auto place = budget.roomPlaces.find(number);
        if (place == budget.roomPlaces.end()) {
            continue;
        }
        // Signed, because a room that outgrew its place gives a negative number here, and its
        // negation is the excess printed below.
        const long spare = static_cast<long>(place->second) - static_cast<long>(size);
        if (spare >= 0) {
            lines += name + ": " + std::to_string(size) + " bytes in its place of " + std::to_string(place->second) +
                     " (" + std::to_string(spare) + " to spare)\n";
            continue;
        }
        // Room and picture are rounded up together: with 512-byte sectors, 1000 and 100 bytes need
        // 3. The lookup with at() relies on readBudget storing a picture size, if only 0, for each
        // room it gives a place.
        const size_t sectors = (size + budget.pictureSizes.at(number) + sectorSize - 1) / sectorSize;
        needed += sectors;
        lines += name + ": " + std::to_string(size) + " bytes, " + std::to_string(-spare) + " more than its place of " +
                 std::to_string(place->second) + ": it moves, with its picture, to " + std::to_string(sectors) +
                 " free sectors in a row\n";
        // Rooms are taken in the caller's order, and one that does not fit uses up nothing. With
        // 10 free sectors in one run and needs of 8, 4 and 2, the second is refused and the third
        // still fits, while `needed` counts all 14.
        if (sectors > freeLeft || sectors > budget.longestRun) {
            notFitting.push_back(name);
        } else {
            freeLeft -= sectors;
        }
    }
    lines += "the disk: the rooms that move need " + std::to_string(needed) + " of its " +
             std::to_string(budget.freeSectors) + " free sectors (" + std::to_string(budget.freeSectors * sectorSize) +
             " bytes, at most " + std::to_string(budget.longestRun) + " in a row)";
    if (!notFitting.empty()) {
        fits = false;
        lines += "; these will not fit:";
        for (const std::string& name : notFitting) {
            lines += " " + name;
        }
        lines += " (shorten their texts, or name free sectors to Diskpacker with --free-sectors)";
    }
    return lines + "\n";
}
