/*
 * Runs the extractor with a sink that keeps its output in memory, then lets callers search the
 * result by kind and number. The sink, called by extractImage for each file handed over, takes
 * kind and number from the name and the offset from where the bytes lie in the caller's buffer.
 */
#include "extractor/disk_files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "extractor/extract.h"
#include "extractor/image.h"

namespace {

struct NamePrefix {
    std::string_view prefix;
    FileKind kind;
};

constexpr std::array<NamePrefix, 4> numberedNames{{
    {"RM.", FileKind::Room},
    {"PIC.", FileKind::Picture},
    {"SND.", FileKind::Sound},
    {"VIEW.", FileKind::View},
}};

// Sorts a file the extractor names into its kind and number.
void classify(DiskFile& file)
{
    for (const NamePrefix& numbered : numberedNames) {
        std::string_view name = file.name;
        if (name.starts_with(numbered.prefix)) {
            name.remove_prefix(numbered.prefix.size());
            file.kind = numbered.kind;
            // The prefix is gone by now, so RM.12 leaves "12" and gives number 12. Without digits
            // here, from_chars leaves the default 0 in place.
            std::from_chars(name.data(), name.data() + name.size(), file.number);
            return;
        }
    }
    file.kind = FileKind::Words;
}

DictionaryFound dictionaryForm(std::span<const uint8_t> image)
{
    std::optional<DictionaryMarker> marker = findDictionaryMarker(image);
    if (!marker) {
        return DictionaryFound::None;
    }
    return marker->form == DictionaryForm::Rotated ? DictionaryFound::Rotated : DictionaryFound::Plain;
}

}  // namespace

DiskContents readDisk(const std::string& imageName, std::span<uint8_t> image)
{
    DiskContents disk;
    disk.imageSize = image.size();
    // Looked for before the extractor restores the dictionary in place.
    disk.dictionary = dictionaryForm(image);

    FileSink memory{[&](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        DiskFile file;
        file.name = name;
        classify(file);
        bool first = true;
        for (std::span<const uint8_t> part : parts) {
            // An empty part's pointer need not lie in the image, so the first part with bytes sets
            // the offset. The subtraction is valid only because parts are views into this same
            // buffer; a file with no bytes keeps offset 0.
            if (first && !part.empty()) {
                file.offset = static_cast<size_t>(part.data() - image.data());
                first = false;
            }
            file.bytes.insert(file.bytes.end(), part.begin(), part.end());
        }
        disk.files.push_back(std::move(file));
        return 0;
    }};
    ExtractResult result = extractImage(imageName, DiskImage{image}, memory);
    disk.messages = std::move(result.messages);
    disk.complete = exitStatus(result.outcome) == 0;
    disk.stopped = result.outcome == WalkOutcome::Failed;
    return disk;
}

std::vector<const DiskFile*> filesOfKind(const DiskContents& disk, FileKind kind)
{
    std::vector<const DiskFile*> files;
    for (const DiskFile& file : disk.files) {
        if (file.kind == kind) {
            // The pointers lead into disk.files, so they hold only while disk lives and that
            // vector is not changed.
            files.push_back(&file);
        }
    }
    // Files with equal numbers stay in the order in which they were extracted.
    std::stable_sort(files.begin(), files.end(),
                     [](const DiskFile* a, const DiskFile* b) { return a->number < b->number; });
    return files;
}

bool hasFile(const DiskContents& disk, FileKind kind, int number)
{
    return std::any_of(disk.files.begin(), disk.files.end(),
                       [&](const DiskFile& file) { return file.kind == kind && file.number == number; });
}
