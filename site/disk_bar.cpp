/*
 * Draws the image's sectors as a row of HTML blocks. For each run, blocksOf assigns every sector
 * to a file, or to none, and merges neighbours that share one; blockClass and blockLink then
 * choose the colour and the target from what the run holds and, for resources, from the block's
 * file. The blocks hold pointers into the DiskContents passed in, so it must stay unchanged while
 * the map is written. The legend and the free space follow, but when the image was not read only
 * its errors are shown.
 */
#include "site/disk_bar.h"

#include <algorithm>

#include "site/html.h"
#include "site/layout.h"

namespace {

// A stretch of the bar: whole sectors of one run holding the same file (or
// no file at all), drawn as one block.
struct Block {
    // The sectors from first up to but not including end, as in SectorRun.
    unsigned first = 0;
    unsigned end = 0;
    const DiskFile* file = nullptr;
};

const DiskFile* fileNamed(const DiskContents& disk, const std::string& name)
{
    const auto found = std::find_if(disk.files.begin(), disk.files.end(),
                                    [&](const DiskFile& file) { return file.name == name; });
    return found == disk.files.end() ? nullptr : &*found;
}

// The first of the run's files whose bytes lie in the sector; else the one
// before, so the unused tail of an extent goes with the file it follows.
const DiskFile* fileOfSector(const std::vector<const DiskFile*>& files, size_t sectorSize, unsigned sector,
                             const DiskFile* before)
{
    const size_t begin = size_t{sector} * sectorSize;
    const size_t end = begin + sectorSize;
    // Byte ranges are half open. With sectors of 256 bytes, a room at 1024 of 300 bytes ends at
    // 1324, inside sector 5 (1280 to 1535); that sector goes to the room if it is listed first,
    // and a picture starting at 1324 is drawn from sector 6.
    for (const DiskFile* file : files) {
        if (file->offset < end && begin < file->offset + file->bytes.size()) {
            return file;
        }
    }
    // A leading sector that no file touches goes to the first file.
    return before != nullptr ? before : files.empty() ? nullptr : files.front();
}

// end is exclusive, so first 4 and end 7 read as sectors 4 to 6.
std::string sectorsText(const Block& block)
{
    return block.end - block.first == 1
               ? "sector " + std::to_string(block.first)
               : "sectors " + std::to_string(block.first) + " to " + std::to_string(block.end - 1);
}

std::vector<Block> blocksOf(const SectorRun& run, const DiskContents& disk, size_t sectorSize)
{
    std::vector<const DiskFile*> files;
    for (const std::string& name : run.files) {
        // A name the disk has no file for is dropped, and its sectors fall to another file of the
        // run or stay without one.
        if (const DiskFile* file = fileNamed(disk, name)) {
            files.push_back(file);
        }
    }
    std::vector<Block> blocks;
    const DiskFile* file = nullptr;
    for (unsigned sector = run.first; sector < run.end; ++sector) {
        // The previous sector's answer is passed back in as the fallback, so the sectors must be
        // walked in rising order.
        file = fileOfSector(files, sectorSize, sector, file);
        if (!blocks.empty() && blocks.back().file == file) {
            blocks.back().end = sector + 1;
        } else {
            blocks.push_back({sector, sector + 1, file});
        }
    }
    return blocks;
}

std::string_view fileClass(FileKind kind)
{
    switch (kind) {
    case FileKind::Words:
        return "map-dictionary";
    case FileKind::Room:
        return "map-room";
    case FileKind::Picture:
        return "map-picture";
    case FileKind::Sound:
        return "map-sound";
    case FileKind::View:
        break;
    }
    return "map-view";
}

std::string_view blockClass(const SectorRun& run, const Block& block, uint8_t freeByte)
{
    // The block's file matters only for resources; the other kinds are decided by the run alone.
    switch (run.holds) {
    case SectorsHold::Directory:
        return "map-directory";
    case SectorsHold::Dictionary:
        return "map-dictionary";
    case SectorsHold::Resource:
        return block.file == nullptr ? "map-data" : fileClass(block.file->kind);
    case SectorsHold::Filler:
        return run.filler == freeByte ? "map-free" : "map-filler";
    case SectorsHold::Data:
        break;
    }
    return "map-data";
}

// Where a block leads: a room's page, the row of a sound, a picture or a
// view, the words page for the dictionary; nowhere for the rest.
std::string blockLink(const SectorRun& run, const Block& block)
{
    if (run.holds == SectorsHold::Dictionary) {
        return std::string(wordsPage);
    }
    if (run.holds != SectorsHold::Resource || block.file == nullptr) {
        return "";
    }
    return block.file->kind == FileKind::Room ? roomPagePath(block.file->number)
                                              : onThisPage(fileAnchor(block.file->name));
}

void appendBlock(std::string& out, const SectorRun& run, const Block& block, const std::string& title,
                 uint8_t freeByte)
{
    // The same test opens and closes the element, so a block without a link becomes a span at both
    // ends.
    const std::string link = blockLink(run, block);
    out += link.empty() ? "<span" : "<a href=\"" + link + "\"";
    out += " class=\"";
    out += blockClass(run, block, freeByte);
    // A block of 8 sectors takes eight times the share of spare width that a block of 1 sector
    // does.
    out += "\" style=\"flex-grow: " + std::to_string(block.end - block.first) + "\" title=\"";
    appendHtmlText(out, title);
    out += "\">";
    appendHtmlText(out, title);
    out += link.empty() ? "</span>" : "</a>";
}

// The class names must match those that blockClass and fileClass return, or a colour in the bar
// goes unexplained.
void appendLegend(std::string& out, uint8_t freeByte)
{
    const std::string free = "free: only " + hexByte(freeByte);
    const std::pair<std::string_view, std::string> kinds[] = {
        {"map-directory", "directory"}, {"map-dictionary", "dictionary"},
        {"map-room", "room"},           {"map-picture", "picture"},
        {"map-sound", "sounds"},        {"map-view", "view"},
        {"map-free", free},             {"map-filler", "only one other byte, which no entry names"},
        {"map-data", "data that no entry names"},
    };
    out += "<ul class=\"map-legend\">\n";
    for (const auto& [cssClass, text] : kinds) {
        out += "<li class=\"";
        out += cssClass;
        out += "\">";
        appendHtmlText(out, text);
        out += "</li>\n";
    }
    out += "</ul>\n";
}

void appendFreeSpace(std::string& out, const DiskSectors& sectors)
{
    const std::string filler = hexByte(sectors.freeByte);
    if (sectors.freeSectors == 0) {
        out += "<p>Free space: none. No sector an entry can reach holds only " + filler + ".</p>\n";
        return;
    }
    // The counts are widened to size_t before they are multiplied, so the product is formed in
    // that type.
    out += "<p>Free space: " + counted(size_t{sectors.freeSectors} * sectors.sectorSize, "byte", "bytes") + " (" +
           counted(sectors.freeSectors, "sector", "sectors") + " of only " + filler + "); the longest run " +
           counted(size_t{sectors.longestRun} * sectors.sectorSize, "byte", "bytes") + " (" +
           counted(sectors.longestRun, "sector", "sectors") + " from sector " +
           std::to_string(sectors.longestRunStart) + ").</p>\n";
}

}  // namespace

void appendDiskMap(std::string& out, const DiskSectors& sectors, const DiskContents& disk)
{
    out += "<h2 id=\"disk\">The disk</h2>\n";
    if (!sectors.read) {
        out += "<p>No map: the image is not taken apart cleanly.</p>\n<pre>";
        appendHtmlText(out, sectors.errors);
        out += "</pre>\n";
        return;
    }
    out += "<p>Every sector of the image, as <code>Diskpacker --map</code> lists it: " +
           counted(sectors.sectorCount, "sector", "sectors") + " of " + std::to_string(sectors.sectorSize) +
           " bytes, each block as wide as its sectors. A block's title says what it holds; a resource's "
           "block leads to its room page or its row below.</p>\n<div class=\"disk-map\">\n";
    for (const SectorRun& run : sectors.runs) {
        const std::vector<Block> blocks = blocksOf(run, disk, sectors.sectorSize);
        for (const Block& block : blocks) {
            // More than one block means the run's sectors have different files, and then none is
            // null: fileOfSector gives null only for an empty list, which makes the whole run one
            // block. So block.file can be read here.
            const bool part = blocks.size() > 1;
            const std::string title = part ? block.file->name + " in " + sectorsText(block) + ", of " + run.text
                                           : run.text;
            appendBlock(out, run, block, title, sectors.freeByte);
        }
    }
    out += "</div>\n";
    appendLegend(out, sectors.freeByte);
    appendFreeSpace(out, sectors);
}
