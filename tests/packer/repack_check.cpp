/*
 * Takes the files out of a disk image in memory, and judges a packed image against the image it
 * was made from. The judging has two halves. First the files extracted from the new image are
 * compared with the old ones overlaid by the edited folder; then the raw bytes are compared, with
 * differences allowed just in the directory, the dictionary's place and the sectors of changed
 * entries. The second half relies on both images having one size and one directory place, so those
 * are asserted before any offset is shared.
 */
#include "tests/packer/repack_check.h"

#include <algorithm>

#include "extractor/directory.h"
#include "extractor/extract.h"

namespace {

constexpr uint8_t formatted = 0xF6;

// The sectors an entry names, and those of the bytes a sound block reads
// past them, so generously: up to two sectors more.
void allowSectors(std::vector<bool>& allowed, const DirectoryEntry& entry)
{
    // An entry at sector 20 with 3 sectors allows 20 to 24. The end is cut to the vector, so an
    // entry lying beyond a short image allows nothing.
    const size_t end = std::min(allowed.size(), size_t{entry.startSector} + entry.sectorCount + 2);
    for (size_t sector = entry.startSector; sector < end; ++sector) {
        allowed[sector] = true;
    }
}

// The directory index as decimal text: RM.5 and PIC.5 share "5", SND.7 gives 90 + 6 / 4 = "91",
// VIEW.3 gives "131". WORDS.BIN has no number and would make std::stoi throw, so callers must skip
// it first.
std::string entryOfFile(const std::string& name)
{
    const size_t dot = name.find('.');
    const std::string kind = name.substr(0, dot);
    const int number = std::stoi(name.substr(dot + 1));
    if (kind == "RM" || kind == "PIC") {
        return std::to_string(number);
    }
    if (kind == "SND") {
        return std::to_string(90 + (number - 1) / 4);
    }
    return std::to_string(128 + number);
}

}  // namespace

NamedFiles extractedFiles(const Bytes& image)
{
    NamedFiles files;
    Bytes buffer = image;
    FileSink memory{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        // Creates the entry even if no bytes follow, so an empty file still counts as extracted.
        Bytes& bytes = files[name];
        for (std::span<const uint8_t> part : parts) {
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
        return 0;
    }};
    ExtractResult result = extractImage("disk.img", DiskImage{buffer}, memory);
    EXPECT_EQ(result.outcome, WalkOutcome::Complete) << result.messages;
    return files;
}

void expectRepacked(const Bytes& before, const NamedFiles& beforeFiles, const NamedFiles& folder,
                    const Bytes& after, const NamedFiles& afterFiles, const std::vector<int>& compacted)
{
    ASSERT_EQ(after.size(), before.size());
    NamedFiles expected = beforeFiles;
    for (const auto& [name, bytes] : folder) {
        expected[name] = bytes;
    }
    // A new sound block: the sounds the folder lacks are empty.
    for (const auto& [name, bytes] : folder) {
        if (name.starts_with("SND.") && beforeFiles.count(name) == 0) {
            // SND.7 gives first = 5, hence SND.5 to SND.8; emplace leaves those the folder
            // supplied as they are.
            const int first = (std::stoi(name.substr(4)) - 1) / 4 * 4 + 1;
            for (int k = 0; k < 4; ++k) {
                expected.emplace("SND." + std::to_string(first + k), Bytes{0, 0});
            }
        }
    }
    std::vector<std::string> expectedNames, afterNames;
    for (const auto& file : expected) {
        expectedNames.push_back(file.first);
    }
    for (const auto& file : afterFiles) {
        afterNames.push_back(file.first);
    }
    // Catches missing and surplus files alike, and lets the test go on, which is why the loop
    // below skips a name it cannot find.
    EXPECT_EQ(afterNames, expectedNames);
    for (const auto& [name, bytes] : expected) {
        auto got = afterFiles.find(name);
        if (got == afterFiles.end()) {
            continue;
        }
        // An edited view may come back longer than it was made, padded to whole sectors; an
        // unedited one must match exactly. The size assertion keeps std::equal from reading past
        // the end.
        if (name.starts_with("VIEW.") && folder.count(name) != 0) {
            ASSERT_GE(got->second.size(), bytes.size()) << name;
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), got->second.begin())) << name;
            EXPECT_TRUE(std::all_of(got->second.begin() + static_cast<std::ptrdiff_t>(bytes.size()), got->second.end(),
                                    [](uint8_t byte) { return byte == formatted; }))
                << name << ": filled with F6 to the end of its extent";
        } else {
            EXPECT_EQ(got->second, bytes) << name;
        }
    }

    // Bytes outside what changed.
    std::optional<ResourceDirectory> oldDirectory = readDirectory(before);
    std::optional<ResourceDirectory> newDirectory = readDirectory(after);
    ASSERT_TRUE(oldDirectory && newDirectory);
    ASSERT_EQ(oldDirectory->start, newDirectory->start);
    // One more than the whole sectors, for a partial last one; when there is none, the extra range
    // is empty.
    std::vector<bool> allowed(before.size() / sectorSize + 1, false);
    for (const auto& [name, bytes] : folder) {
        if (name == "WORDS.BIN") {
            continue;
        }
        const size_t index = std::stoul(entryOfFile(name));
        // Both directories count, since a moved resource may change the sectors it left as well as
        // those it now takes.
        for (const ResourceDirectory* directory : {&*oldDirectory, &*newDirectory}) {
            if (!directory->slots[index].empty) {
                allowSectors(allowed, directory->slots[index].entry);
            }
        }
    }
    for (int index : compacted) {
        for (const ResourceDirectory* directory : {&*oldDirectory, &*newDirectory}) {
            allowSectors(allowed, directory->slots[static_cast<size_t>(index)].entry);
        }
    }
    std::optional<DictionaryMarker> marker = findDictionaryMarker(before);
    ASSERT_TRUE(marker);
    // The old image with the new bytes copied over everything that may
    // change must be the new image.
    Bytes kept = before;
    auto allow = [&](size_t from, size_t to) {
        to = std::min(to, kept.size());
        std::copy(after.begin() + static_cast<std::ptrdiff_t>(from), after.begin() + static_cast<std::ptrdiff_t>(to),
                  kept.begin() + static_cast<std::ptrdiff_t>(from));
    };
    // Let through whole here, because the loop at the end checks it entry by entry.
    allow(oldDirectory->start, oldDirectory->start + directorySize);
    if (folder.count("WORDS.BIN") != 0) {
        // Measured by the old file's size, so a dictionary that grew past its place shows up as a
        // difference.
        allow(marker->start, marker->start + beforeFiles.at("WORDS.BIN").size() + 2);
    }
    for (size_t sector = 0; sector < allowed.size(); ++sector) {
        if (allowed[sector]) {
            allow(sector * sectorSize, (sector + 1) * sectorSize);
        }
    }
    if (kept != after) {
        // A byte outside the allowed ranges still has its old value in `kept`, so the first
        // mismatch is the first stray change.
        const size_t at = static_cast<size_t>(std::mismatch(kept.begin(), kept.end(), after.begin()).first - kept.begin());
        ADD_FAILURE() << "byte at 0x" << std::hex << at << ", outside what changed, went from " << int{before[at]}
                      << " to " << int{after[at]};
    }
    for (int index = 0; index < directoryEntryCount; ++index) {
        const auto& oldSlot = oldDirectory->slots[static_cast<size_t>(index)];
        const auto& newSlot = newDirectory->slots[static_cast<size_t>(index)];
        if (oldSlot.bytes != newSlot.bytes) {
            const bool changed = std::any_of(folder.begin(), folder.end(), [&](const auto& file) {
                return file.first != "WORDS.BIN" && entryOfFile(file.first) == std::to_string(index);
            }) || std::find(compacted.begin(), compacted.end(), index) != compacted.end();
            EXPECT_TRUE(changed) << "entry " << index << " rewritten, yet none of its files changed";
            // An entry that was in use must keep these bits even when its resource moves; one that
            // was empty is not held to them.
            if (!oldSlot.empty) {
                EXPECT_EQ(oldSlot.bytes[1] & 0x40, newSlot.bytes[1] & 0x40) << "ignored bit of entry " << index;
                EXPECT_EQ(oldSlot.bytes[2] & 0x0C, newSlot.bytes[2] & 0x0C) << "ignored bits of entry " << index;
            }
        }
    }
}
