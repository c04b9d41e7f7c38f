#include "packer/placement.h"

#include <algorithm>
#include <tuple>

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

// Whether `change` can go at `extent` with every pinned byte keeping its
// value: the content must equal it, a view's fill must be F6 there, and a
// room with no picture may have no FF behind it.
bool fitsAt(const Packing& packing, const ResourceChange& change, ByteRange extent)
{
    if (change.content.size() > extent.length() || extent.end > packing.image.size()) {
        return false;
    }
    const ByteRange read = readRange(change, extent);
    const size_t contentEnd = extent.begin + change.content.size();
    for (const ByteRange& reserved : packing.layout.reserved) {
        if (reserved.overlaps(read)) {
            return false;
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
                return false;
            }
        }
    }
    return true;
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

// The bytes of `extent` from its start up to the first byte that another
// resource reads or that is reserved, and what that byte belongs to.
std::pair<size_t, int> roomBefore(const Packing& packing, int index, ByteRange extent)
{
    ByteRange room{extent.begin, std::min(extent.end, packing.image.size())};
    int blockedBy = NoFit::noEntry;
    for (const Pin& pin : packing.pins) {
        if (pin.owner != index && pin.range.overlaps(room)) {
            room.end = std::max(room.begin, pin.range.begin);
            blockedBy = pin.owner;
        }
    }
    for (const ByteRange& reserved : packing.layout.reserved) {
        if (reserved.overlaps(room)) {
            room.end = std::max(room.begin, reserved.begin);
            blockedBy = NoFit::reservedBytes;
        }
    }
    return {room.length(), blockedBy};
}

void reportNoFit(Packing& packing, const ResourceChange& change, unsigned needed)
{
    const EntryLayout& entry = packing.layout.entries[static_cast<size_t>(change.entry)];
    NoFit noFit;
    noFit.entry = change.entry;
    noFit.label = change.label;
    noFit.size = change.content.size();
    noFit.isNew = !entry.located;
    noFit.needed = needed;
    noFit.free = freeSpace(packing.sectors);
    if (entry.located) {
        noFit.place = entry.extent;
        std::tie(noFit.roomInPlace, noFit.blockedBy) = roomBefore(packing, change.entry, entry.extent);
    }
    packing.result.failures.push_back(std::move(noFit));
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

// Sectors in a row that `change` needs from a start sector of its own.
unsigned sectorsNeeded(const ResourceChange& change)
{
    return static_cast<unsigned>(std::max<size_t>(1, (change.content.size() + sectorSize - 1) / sectorSize));
}

void move(Packing& packing, const ResourceChange& change)
{
    const EntryLayout& entry = packing.layout.entries[static_cast<size_t>(change.entry)];
    const unsigned count = std::min(sectorsNeeded(change), reachableSectors);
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
        reportNoFit(packing, change, count);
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

// Where a resource that is alone in sectors of its own, from the start of
// its first, would go if it left them: the lowest free run below its start.
std::optional<unsigned> lowerPlace(const Packing& packing, const ResourceChange& change)
{
    const EntryLayout& entry = packing.layout.entries[static_cast<size_t>(change.entry)];
    const SectorSpan touched = touchedSectors(entry.slot.entry, entry.occupied);
    if (!entry.located || entry.kind == ResourceKind::Unused || entry.extent.begin % sectorSize != 0 ||
        touched.end > reachableSectors) {
        return std::nullopt;
    }
    SectorMap trial = packing.sectors;
    for (unsigned sector = touched.first; sector < touched.end; ++sector) {
        if (trial.users[sector] != 1 || trial.barred[sector]) {
            return std::nullopt;
        }
    }
    for (unsigned sector : removeUser(trial, touched)) {
        trial.free[sector] = true;
    }
    std::optional<unsigned> start = findFreeRun(trial, sectorsNeeded(change), 0);
    return start && *start < touched.first ? start : std::nullopt;
}

// Moves resources down into the gaps below them, lowest first, so that the
// free sectors come together.
void compact(Packing& packing, std::vector<const ResourceChange*> resources)
{
    auto startOf = [&](const ResourceChange* change) {
        return packing.layout.entries[static_cast<size_t>(change->entry)].extent.begin;
    };
    std::sort(resources.begin(), resources.end(),
              [&](const ResourceChange* a, const ResourceChange* b) { return startOf(a) < startOf(b); });
    packing.result.compaction.before = freeSpace(packing.sectors);
    for (const ResourceChange* change : resources) {
        if (!lowerPlace(packing, *change)) {
            continue;
        }
        std::erase_if(packing.pins, [&](const Pin& pin) { return pin.owner == change->entry; });
        leavePlace(packing, change->entry);
        move(packing, *change);
        ++packing.result.compaction.moved;
    }
    packing.result.compaction.after = freeSpace(packing.sectors);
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
        changing[static_cast<size_t>(change.entry)] = !change.compacting;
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
    // which may free sectors; with --compact, resources move down into the
    // gaps; then the rest take free sectors, in entry order.
    std::vector<const ResourceChange*> moving;
    std::vector<const ResourceChange*> compacting;
    for (const ResourceChange& change : changes.resources) {
        const EntryLayout& entry = layout.entries[static_cast<size_t>(change.entry)];
        if (change.compacting) {
            compacting.push_back(&change);
        } else if (entry.located && fitsAt(packing, change, entry.extent)) {
            writeAt(packing, change, entry.extent);
            packing.result.placed.push_back({change.entry, change.label, change.content.size(), Placement::InPlace,
                                             entry.slot.entry.startSector, entry.slot.entry.startSector,
                                             entry.extent});
        } else {
            moving.push_back(&change);
        }
    }
    for (const ResourceChange* change : moving) {
        if (layout.entries[static_cast<size_t>(change->entry)].located) {
            leavePlace(packing, change->entry);
        }
    }
    compact(packing, compacting);
    for (const ResourceChange* change : moving) {
        move(packing, *change);
    }
    std::stable_sort(packing.result.placed.begin(), packing.result.placed.end(),
                     [](const PlacedResource& a, const PlacedResource& b) { return a.entry < b.entry; });
    packing.result.image = std::move(packing.image);
    return std::move(packing.result);
}
