/*
 * Builds a new image in stages on bytes in memory: read the old layout, compare it with the
 * folder, map the free sectors, place the changes, then have the result checked. A stage that
 * gives error text ends the run with `packed` false and no image, and the plan is written only
 * after the check passes. Placement and check receive the same `changes`, so whatever is added to
 * it for compaction is also checked.
 */
#include "packer/pack.h"

#include <algorithm>

#include "packer/disk_layout.h"
#include "packer/disk_map.h"
#include "packer/no_fit.h"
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

// Every located resource the folder leaves as it is, to be moved down.
void addCompacting(const DiskLayout& layout, Changes& changes)
{
    // Entries the folder already changes are marked first, because a second change for the same
    // entry would make placement handle that resource twice.
    std::vector<bool> changing(directoryEntryCount, false);
    for (const ResourceChange& change : changes.resources) {
        changing[static_cast<size_t>(change.entry)] = true;
    }
    for (int index = 0; index < directoryEntryCount; ++index) {
        const EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
        if (entry.located && entry.kind != ResourceKind::Unused && !changing[static_cast<size_t>(index)]) {
            changes.resources.push_back(resourceAsItIs(layout, index));
        }
    }
}

// The runs of filler that no entry names, less the sectors `named` names
// already.
std::vector<MapRange> notNamed(const std::vector<MapRange>& offered, const std::vector<SectorRange>& named)
{
    // A `MapRange` ends before `end`, while a `SectorRange` includes `last`. Offered sectors 10 up
    // to 15 with 12 to 12 named therefore give two runs: 10 up to 12, and 13 up to 15.
    std::vector<MapRange> runs;
    for (const MapRange& range : offered) {
        for (unsigned sector = range.first; sector < range.end; ++sector) {
            const bool isNamed = std::any_of(named.begin(), named.end(), [&](const SectorRange& given) {
                return given.first <= sector && sector <= given.last;
            });
            if (isNamed) {
                continue;
            }
            // A gap left by a named sector starts a new run, and so does a change of filler, so
            // that one run never mixes two fillers. The copied range supplies the filler; its
            // first and end are then overwritten.
            if (runs.empty() || runs.back().end != sector || runs.back().filler != range.filler) {
                runs.push_back(range);
                runs.back().first = sector;
            }
            runs.back().end = sector + 1;
        }
    }
    return runs;
}

std::string sectorsAndBytes(unsigned sectors)
{
    return std::to_string(sectors) + (sectors == 1 ? " sector (" : " sectors (") +
           std::to_string(size_t{sectors} * sectorSize) + " bytes)";
}

std::string compactionLine(const Compaction& compaction)
{
    // With nothing moved the free space before and after is the same, so either figure would do.
    if (compaction.moved == 0) {
        return "--compact: no resource could move down; the longest free run stays " +
               sectorsAndBytes(compaction.before.longestRun) + "\n";
    }
    return "--compact: " + std::to_string(compaction.moved) + (compaction.moved == 1 ? " resource" : " resources") +
           " moved down; the longest free run grew from " + sectorsAndBytes(compaction.before.longestRun) + " to " +
           sectorsAndBytes(compaction.after.longestRun) + "\n";
}

}  // namespace

PackResult packImage(const std::string& imageName, const std::string& newImageName, std::span<const uint8_t> image,
                     const FolderFiles& folder, const std::vector<SectorRange>& freeSectors, const PackOptions& options)
{
    PackResult result;
    LayoutResult layout = readLayout(imageName, image);
    if (!layout.read) {
        result.errors = layout.errors;
        return result;
    }
    if (!holdsImageFiles(layout.layout, folder)) {
        result.errors = "this folder holds none of the files Diskpeeler writes from " + imageName +
                        "; run Diskpacker where you extracted it\n";
        return result;
    }
    Changes changes = findChanges(layout.layout, folder);
    SectorMapResult sectors = mapSectors(layout.layout, image, freeSectors, options.overwriteData);
    // Both stages have run by now, so a user with a bad file and a bad sector argument sees both
    // reports at once.
    result.errors = changes.errors + sectors.errors;
    if (!result.errors.empty()) {
        return result;
    }
    if (options.compact) {
        addCompacting(layout.layout, changes);
    }
    PackedImage packed = placeChanges(layout.layout, image, changes, std::move(sectors.map));
    if (!packed.failures.empty()) {
        // The sector map was moved into placement, so the runs to suggest are worked out afresh
        // from the old image.
        const NoFitAdvice advice{imageName, notNamed(mapDisk(layout.layout, image).offered, freeSectors),
                                 options.compact};
        for (const NoFit& noFit : packed.failures) {
            result.errors += noFitLine(noFit, advice);
        }
    }
    // The check runs only when everything found a place, since a resource without one could not
    // come back from the new image.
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
    if (options.compact) {
        result.plan += compactionLine(packed.compaction);
    }
    // `placed` and the compaction figures have been read by now, and the image leaves `packed`
    // without a copy.
    result.image = std::move(packed.image);
    result.packed = true;
    return result;
}
