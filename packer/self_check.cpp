/*
 * Proves a packed image by reading it back and comparing it in two ways. Files are compared by
 * name, with the old image's files overlaid by the changes; raw bytes are compared wherever
 * nothing was meant to change, which catches stray writes that no file would show. Both
 * comparisons rest on the new image being readable and its vocabulary marker being where it was,
 * so those are tested first and end the check when they fail.
 */
#include "packer/self_check.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

namespace {

const char* const checkPrefix = "self-check: ";
const char* const packerFault = " (a fault of Diskpacker)\n";

std::string hex(size_t value)
{
    // Enough for 0x, the 16 digits of a 64-bit value and the closing zero.
    char text[24];
    std::snprintf(text, sizeof text, "0x%zX", value);
    return text;
}

// Every file the new image must give, by name.
struct ExpectedFiles {
    // These spans own nothing: they point into the old layout, the changes or `filled`, which must
    // all outlive them. A copy of this struct would still point into the source's `filled`.
    std::map<std::string, std::span<const uint8_t>> files;
    // Appending to a deque leaves its earlier elements where they are, so spans to views added
    // before stay valid.
    std::deque<FileBytes> filled;  // views with their fill, owned here
};

ExpectedFiles expectedFiles(const DiskLayout& before, const Changes& changes, const PackedImage& packed)
{
    ExpectedFiles expected;
    // The old files go in first so that the changes below replace them by name; a file nobody
    // changed must come back as it was.
    for (const auto& [name, bytes] : before.files) {
        expected.files[name] = bytes;
    }
    if (changes.words) {
        expected.files[wordsFileName] = *changes.words;
    }
    for (const ResourceChange& change : changes.resources) {
        auto placed = std::find_if(packed.placed.begin(), packed.placed.end(),
                                   [&](const PlacedResource& p) { return p.entry == change.entry; });
        for (const auto& [name, bytes] : change.files) {
            // A view is read to the end of its extent, so its fill comes back as part of the file:
            // 700 bytes put into an extent of 768 are expected as those 700 and 68 bytes of F6. A
            // view that was not placed is expected without added fill.
            if (resourceKind(change.entry) == ResourceKind::View && placed != packed.placed.end()) {
                FileBytes& view = expected.filled.emplace_back(bytes.begin(), bytes.end());
                // The larger size is taken so that the resize can only lengthen the view, never
                // cut it.
                view.resize(std::max(view.size(), placed->extent.length()), formattedByte);
                expected.files[name] = view;
            } else {
                expected.files[name] = bytes;
            }
        }
    }
    return expected;
}

std::string fileDifference(const std::string& name, const FileBytes& got, std::span<const uint8_t> wanted)
{
    // Sizes are compared first because the mismatch below takes its length from `got` alone. The
    // caller passes only files that differ, so at equal sizes a differing byte exists.
    if (got.size() != wanted.size()) {
        return name + " comes back as " + std::to_string(got.size()) + " bytes, not the " +
               std::to_string(wanted.size()) + " it should hold";
    }
    auto differ = std::mismatch(got.begin(), got.end(), wanted.begin());
    return name + " comes back with other bytes, the first at offset " +
           std::to_string(static_cast<size_t>(differ.first - got.begin()));
}

std::string fileDifferences(const DiskLayout& after, const ExpectedFiles& expected)
{
    std::string lines;
    for (const auto& [name, wanted] : expected.files) {
        auto got = after.files.find(name);
        if (got == after.files.end()) {
            lines += checkPrefix + name + " is missing from the new image" + packerFault;
        } else if (!std::ranges::equal(got->second, wanted)) {
            lines += checkPrefix + fileDifference(name, got->second, wanted) + packerFault;
        }
    }
    // The loop above starts from the expected names and cannot see extra files, so a second pass
    // looks for those.
    for (const auto& [name, bytes] : after.files) {
        if (expected.files.count(name) == 0) {
            lines += checkPrefix + name + " appears in the new image, where no resource was put" + packerFault;
        }
    }
    return lines;
}

// The first byte outside the changed ranges that differs from the old image.
std::string byteDifference(std::span<const uint8_t> original, std::span<const uint8_t> now,
                           std::vector<ByteRange> changed)
{
    // Ranges arrive in the order they were written and may overlap. For 1000 bytes with changes at
    // 100 to 200 and 150 to 180, the loop compares 0 to 100, skips the second range, and keeps
    // `from` at 200.
    std::sort(changed.begin(), changed.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    // This empty range at the end makes the loop compare the tail behind the last change too, or
    // the whole image when nothing changed.
    changed.push_back({original.size(), original.size()});
    size_t from = 0;
    for (const ByteRange& range : changed) {
        const size_t to = std::min(range.begin, original.size());
        if (to > from) {
            // `now` is read without a length test, so it must be at least as long as the original;
            // placement works on a copy of the same size.
            auto differ = std::mismatch(original.begin() + from, original.begin() + to, now.begin() + from);
            if (differ.first != original.begin() + to) {
                char line[160];
                std::snprintf(line, sizeof line, "%sthe byte at offset %s, outside everything put back, changed from %02X to %02X%s",
                              checkPrefix, hex(static_cast<size_t>(differ.first - original.begin())).c_str(),
                              unsigned{*differ.first}, unsigned{*differ.second}, packerFault);
                return line;
            }
        }
        from = std::max(from, std::min(range.end, original.size()));
    }
    return "";
}

}  // namespace

std::string checkPacked(const std::string& newImageName, std::span<const uint8_t> original, const DiskLayout& before,
                        const Changes& changes, const PackedImage& packed)
{
    LayoutResult after = readLayout(newImageName, packed.image);
    if (!after.read) {
        return after.errors + checkPrefix + "the new image cannot be taken apart again" + packerFault;
    }
    // Content put back can itself hold the marker bytes and draw the search to them. The message
    // then blames that resource rather than the packer, and returns before the file comparison,
    // which would judge a vocabulary read from the wrong place.
    if (after.layout.marker.start != before.marker.start || after.layout.marker.form != before.marker.form) {
        const bool rotated = after.layout.marker.form == DictionaryForm::Rotated;
        return std::string(checkPrefix) + "Diskpeeler would take the vocabulary from offset " +
               hex(after.layout.marker.start) + " of the new image, where a resource put back holds the " +
               (rotated ? "rotated " : "") + "marker " + (rotated ? "90 00 80 81 01" : "21 00 01 03 02") +
               ", instead of from " + hex(before.marker.start) + "; change that resource\n";
    }
    return fileDifferences(after.layout, expectedFiles(before, changes, packed)) +
           byteDifference(original, packed.image, packed.changed);
}
