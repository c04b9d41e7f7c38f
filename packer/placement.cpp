#include "packer/placement.h"

#include <algorithm>

namespace {

// Bytes whose value must stay: those another resource's reading takes.
struct Pin {
    ByteRange range;
    int owner = 0;  // its directory entry
};

struct Packing {
    const DiskLayout& layout;
    std::vector<uint8_t> image;
    SectorMap sectors;
    std::vector<Pin> pins;
    PackedImage result;
};

constexpr int reservedOwner = -1;

ByteRange sectorBytes(unsigned first, unsigned count)
{
    return {size_t{first} * sectorSize, (size_t{first} + count) * sectorSize};
}

// Fills every byte of `range` that is neither pinned nor reserved with F6.
void fillUnpinned(Packing& packing, ByteRange range)
{
    std::vector<ByteRange> kept;
    for (const Pin& pin : packing.pins) {
        kept.push_back(intersection(pin.range, range));
    }
    for (const ByteRange& reserved : packing.layout.reserved) {
        kept.push_back(intersection(reserved, range));
    }
    std::sort(kept.begin(), kept.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    size_t from = range.begin;
    for (const ByteRange& keep : kept) {
        if (keep.empty()) {
            continue;
        }
        if (keep.begin > from) {
            std::fill(packing.image.begin() + from, packing.image.begin() + keep.begin, formattedByte);
        }
        from = std::max(from, keep.end);
    }
    if (range.end > from) {
        std::fill(packing.image.begin() + from, packing.image.begin() + range.end, formattedByte);
    }
}

// The bytes the extractor will read for `change` when its extent is
// `extent`: a view's whole extent, a room's whole extent when no picture
// ends its search, else just what is written.
ByteRange readRange(const ResourceChange& change, ByteRange extent)
{
    const ResourceKind kind = resourceKind(change.entry);
    if (kind == ResourceKind::View || (kind == ResourceKind::Room && change.pictureless)) {
        return extent;
    }
    return {extent.begin, extent.begin + change.content.size()};
}

struct Fit {
    bool fits = false;
    bool tooLong = false;
    int sharedWith = 0;  // when it does not fit for another reason: the entry whose bytes are in the way
};

// Whether `change` can go at `extent` with every pinned byte keeping its
// value: the content must equal it, a view's fill must be F6 there, and a
// room with no picture may have no FF behind it.
Fit fitAt(const Packing& packing, const ResourceChange& change, ByteRange extent)
{
    Fit fit;
    if (change.content.size() > extent.length() || extent.end > packing.image.size()) {
        fit.tooLong = true;
        return fit;
    }
    const ByteRange read = readRange(change, extent);
    const size_t contentEnd = extent.begin + change.content.size();
    for (const ByteRange& reserved : packing.layout.reserved) {
        if (reserved.overlaps(read)) {
            fit.sharedWith = reservedOwner;
            return fit;
        }
    }
    for (const Pin& pin : packing.pins) {
        const ByteRange both = intersection(pin.range, read);
        for (size_t at = both.begin; at < both.end; ++at) {
            const uint8_t now = packing.image[at];
            const bool keeps = at < contentEnd ? now == change.content[at - extent.begin]
                               : change.pictureless ? now != pictureEndByte
                                                    : now == formattedByte;
            if (!keeps) {
                fit.sharedWith = pin.owner;
                return fit;
            }
        }
    }
    fit.fits = true;
    return fit;
}

void writeAt(Packing& packing, const ResourceChange& change, ByteRange extent)
{
    std::copy(change.content.begin(), change.content.end(), packing.image.begin() + extent.begin);
    fillUnpinned(packing, {extent.begin + change.content.size(), extent.end});
    packing.pins.push_back({readRange(change, extent), change.entry});
    packing.result.changed.push_back(extent);
}

// Whether these entry bytes would be read as empty, or would change what
// the test bytes say about the directory's place.
bool misleadsTheWalk(const Packing& packing, int index, const std::array<uint8_t, directoryEntrySize>& bytes)
{
    if (isEmptyEntry(bytes)) {
        return true;
    }
    const size_t at = packing.layout.directoryStart + directoryEntrySize * static_cast<size_t>(index);
    std::array<uint8_t, directoryPlaceTestLength> test;
    for (size_t k = 0; k < directoryPlaceTestLength; ++k) {
        const size_t offset = directoryPlaceTest + k;
        test[k] = offset >= at && offset < at + directoryEntrySize ? bytes[offset - at] : packing.image[offset];
    }
    const bool low = test[0] == test[1] && (test[0] == lowDirectoryMark || test[0] == lowDirectoryMarkRotated);
    return low != (packing.layout.directoryStart == lowDirectoryStart);
}

std::string sectors(unsigned count)
{
    return std::to_string(count) + (count == 1 ? " sector" : " sectors");
}

void reportNoFit(Packing& packing, const ResourceChange& change, const Fit& inPlace, unsigned needed)
{
    const EntryLayout& entry = packing.layout.entries[static_cast<size_t>(change.entry)];
    std::string line = change.label + ": " + std::to_string(change.content.size()) + " bytes do not fit: ";
    if (!entry.located) {
        line += "it is new and has no place yet";
    } else {
        line += "its place holds " + std::to_string(entry.extent.length()) + " bytes";
        if (!inPlace.tooLong) {
            line += inPlace.sharedWith == reservedOwner
                        ? ", which run into the directory or the dictionary"
                        : ", which share bytes with directory entry " + std::to_string(inPlace.sharedWith) + "'s resource";
        }
    }
    const FreeSpace space = freeSpace(packing.sectors);
    if (needed >= reachableSectors) {
        line += "; it needs " + sectors(needed) + " in a row, more than an entry can count";
    } else if (space.sectors == 0) {
        line += "; no free sector was found";
    } else {
        line += "; the free space found is " + sectors(space.sectors) + ", at most " + std::to_string(space.longestRun) +
                " in a row (" + std::to_string(size_t{space.longestRun} * sectorSize) + " bytes), and it needs " +
                std::to_string(needed) + " in a row";
    }
    packing.result.failures += line + "\n";
}

// Gives up the place a moving resource held: its bytes that no other
// resource reads become F6, and sectors no entry touches any more are
// freed whole.
void leavePlace(Packing& packing, int index)
{
    const EntryLayout& entry = packing.layout.entries[static_cast<size_t>(index)];
    const ByteRange old{entry.extent.begin, std::max(entry.extent.end, entry.occupied.end)};
    fillUnpinned(packing, old);
    packing.result.changed.push_back(old);
    for (unsigned sector : removeUser(packing.sectors, touchedSectors(entry.slot.entry, entry.occupied))) {
        const ByteRange whole = sectorBytes(sector, 1);
        std::fill(packing.image.begin() + whole.begin, packing.image.begin() + whole.end, formattedByte);
        packing.sectors.free[sector] = true;
        packing.result.changed.push_back(whole);
    }
}

void move(Packing& packing, const ResourceChange& change, const Fit& inPlace)
{
    const EntryLayout& entry = packing.layout.entries[static_cast<size_t>(change.entry)];
    const size_t needed = std::max<size_t>(1, (change.content.size() + sectorSize - 1) / sectorSize);
    const unsigned count = static_cast<unsigned>(std::min<size_t>(needed, reachableSectors));
    const std::array<uint8_t, directoryEntrySize> keep = entry.slot.empty ? std::array<uint8_t, directoryEntrySize>{}
                                                                          : entry.slot.bytes;
    std::optional<unsigned> start;
    std::array<uint8_t, directoryEntrySize> bytes{};
    for (unsigned from = 0; count < reachableSectors; from = *start + 1) {
        start = findFreeRun(packing.sectors, count, from);
        if (!start) {
            break;
        }
        bytes = encodeDirectoryEntry({0, static_cast<uint16_t>(count), static_cast<uint16_t>(*start)}, keep);
        if (!misleadsTheWalk(packing, change.entry, bytes)) {
            break;
        }
    }
    if (!start || count >= reachableSectors) {
        reportNoFit(packing, change, inPlace, count);
        return;
    }
    const ByteRange extent = sectorBytes(*start, count);
    writeAt(packing, change, extent);
    addUser(packing.sectors, {*start, *start + count});
    const size_t at = packing.layout.directoryStart + directoryEntrySize * static_cast<size_t>(change.entry);
    std::copy(bytes.begin(), bytes.end(), packing.image.begin() + at);
    packing.result.changed.push_back({at, at + directoryEntrySize});
    packing.result.placed.push_back({change.entry, change.label, change.content.size(),
                                     entry.located ? Placement::Moved : Placement::New, entry.slot.entry.startSector,
                                     *start, extent});
}

void putWords(Packing& packing, const FileBytes& words)
{
    const DiskLayout& layout = packing.layout;
    const bool rotated = layout.marker.form == DictionaryForm::Rotated;
    FileBytes stored = words;
    stored.push_back(dictionaryEndByte);
    stored.push_back(dictionaryEndFollower);
    for (uint8_t& byte : stored) {
        // Rotated right by one bit, as such a disk stores every byte.
        byte = rotated ? rotateByteLeft(byte, 7) : byte;
    }
    auto at = packing.image.begin() + layout.dictionary.begin;
    std::copy(stored.begin(), stored.end(), at);
    std::fill(at + stored.size(), packing.image.begin() + layout.dictionary.end, formattedByte);
    packing.result.changed.push_back(layout.dictionary);
    packing.result.placed.push_back({-1, wordsFileName, words.size(), Placement::InPlace, 0, 0, layout.dictionary});
}

}  // namespace

PackedImage placeChanges(const DiskLayout& layout, std::span<const uint8_t> image, const Changes& changes,
                         SectorMap sectors)
{
    Packing packing{layout, {image.begin(), image.end()}, std::move(sectors), {}, {}};
    std::vector<bool> changing(directoryEntryCount, false);
    for (const ResourceChange& change : changes.resources) {
        changing[static_cast<size_t>(change.entry)] = true;
    }
    for (int index = 0; index < directoryEntryCount; ++index) {
        const EntryLayout& entry = layout.entries[static_cast<size_t>(index)];
        if (entry.located && !changing[static_cast<size_t>(index)]) {
            packing.pins.push_back({entry.occupied, index});
        }
    }
    if (changes.words) {
        putWords(packing, *changes.words);
    }

    // In place first, in entry order; then the rest leave their places,
    // which may free sectors, and take free ones, in entry order.
    std::vector<std::pair<const ResourceChange*, Fit>> moving;
    for (const ResourceChange& change : changes.resources) {
        const EntryLayout& entry = layout.entries[static_cast<size_t>(change.entry)];
        Fit fit;
        if (entry.located) {
            fit = fitAt(packing, change, entry.extent);
        }
        if (fit.fits) {
            writeAt(packing, change, entry.extent);
            packing.result.placed.push_back({change.entry, change.label, change.content.size(), Placement::InPlace,
                                             entry.slot.entry.startSector, entry.slot.entry.startSector,
                                             entry.extent});
        } else {
            moving.emplace_back(&change, fit);
        }
    }
    for (const auto& [change, fit] : moving) {
        if (layout.entries[static_cast<size_t>(change->entry)].located) {
            leavePlace(packing, change->entry);
        }
    }
    for (const auto& [change, fit] : moving) {
        move(packing, *change, fit);
    }
    std::stable_sort(packing.result.placed.begin(), packing.result.placed.end(),
                     [](const PlacedResource& a, const PlacedResource& b) { return a.entry < b.entry; });
    packing.result.image = std::move(packing.image);
    return packing.result;
}
