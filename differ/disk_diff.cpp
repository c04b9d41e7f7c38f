/*
 * Compares two disk images and builds one report from the result. diffImages reads both images,
 * gives up if either could not be taken apart, loads a word table for each side and passes the
 * pairs from pairResources to Comparison one at a time. Comparison decides whether a pair is
 * added, removed, changed or moved, and sends a changed one to the method for its kind. What those
 * methods write goes to the last entry of the result's differences, so begin must run first. The
 * reports are joined at the end, while lines about damage gather apart in messages.
 */
#include "differ/disk_diff.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "differ/byte_changes.h"
#include "differ/resource_pairs.h"
#include "differ/room_listings.h"
#include "differ/sound_events.h"
#include "differ/unified_diff.h"
#include "differ/word_changes.h"
#include "extractor/directory.h"
#include "extractor/disk_files.h"

namespace {

// Diskpeeler names the image in its lines about the whole image and the
// resource in the others; with two images, each line names its image.
std::string linesOfImage(const std::string& imageName, std::string_view lines)
{
    // A line that already opens with the image's name and a colon is kept as it is. With the image
    // a.img, "a.img: short" stays, and "RM.1: short" becomes "a.img: RM.1: short".
    const std::string prefix = imageName + ": ";
    std::string named;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        // The length takes in the newline, so the next round starts on a fresh line. A last line
        // without one takes all that is left, and its newline is added below.
        const size_t length = end == std::string_view::npos ? lines.size() : end + 1;
        const std::string_view line = lines.substr(0, length);
        if (!line.starts_with(prefix)) {
            named += prefix;
        }
        named += line;
        if (!line.ends_with('\n')) {
            named += '\n';
        }
        lines.remove_prefix(length);
    }
    return named;
}

// The words scriptlist would list the image's rooms with: its WORDS.BIN.
WordTable wordsOf(const DiskContents& disk, const std::string& imageName, std::string& messages)
{
    // The return inside the loop takes the first words file; a disk without one falls through to
    // an empty table.
    for (const DiskFile* file : filesOfKind(disk, FileKind::Words)) {
        std::string problems;
        WordTable words = loadWords(file->bytes, problems);
        messages += linesOfImage(imageName, problems);
        return words;
    }
    return {};
}

std::string sectorAndOffset(size_t offset)
{
    // With a 64-bit size_t the longest text is 55 characters (20 decimal and 16 hex digits), so it
    // fits the buffer with its closing null.
    char text[64];
    std::snprintf(text, sizeof text, "sector %zu (offset 0x%zX)", offset / sectorSize, offset);
    return text;
}

// The state of one run. It holds references, so the inputs, both disks and the result must outlive
// it. diffImages fills it by position, so a change in the order of the fields must be made there
// too.
struct Comparison {
    const DiffInputs& inputs;
    const DiskContents& oldDisk;
    const DiskContents& newDisk;
    DiffResult& result;
    WordTable oldWords;
    WordTable newWords;
    std::optional<NameTables> guessed;  // made when the first changed room is listed

    const Palette& palette() const { return inputs.options.palette; }

    std::string label(const DiffImage& image, const std::string& name) const { return image.name + ":" + name; }

    const NameTables& names()
    {
        // Given definitions win over a guess. The guess reads the rooms of both disks, so it is
        // made once and kept, and the rooms listed later get the same names.
        if (inputs.definitions) {
            return *inputs.definitions;
        }
        if (!guessed) {
            NameTables none;
            clearNameTables(none);
            guessed = namesGuessedFromBoth(oldDisk, newDisk, none);
        }
        return *guessed;
    }

    // The report of the resource being compared.
    std::string& report() { return result.differences.back().report; }

    // Adds the entry that report() then writes to, so it comes before any text about the resource.
    // At least one file of the pair must be there, as the name, kind and number come from the old
    // one or else the new. An offset of 0 may just mean the image lacks the resource; the kind of
    // change tells. A move leaves the verdict alone.
    void begin(const ResourcePair& pair, DifferenceKind change)
    {
        const DiskFile& file = pair.oldFile ? *pair.oldFile : *pair.newFile;
        ResourceDifference difference;
        difference.name = file.name;
        difference.kind = file.kind;
        difference.number = file.number;
        difference.change = change;
        difference.oldOffset = pair.oldFile ? pair.oldFile->offset : 0;
        difference.newOffset = pair.newFile ? pair.newFile->offset : 0;
        result.differences.push_back(std::move(difference));
        if (change != DifferenceKind::Moved) {
            result.verdict = DiffVerdict::Differ;
        }
    }

    // Without a colour there is no reset either, so the line for a move carries no escape codes
    // even when the palette has colours.
    void line(std::string_view colour, const std::string& text)
    {
        report() += colour;
        report() += text;
        report() += colour.empty() ? std::string_view() : palette().reset;
        report() += '\n';
    }

    void onlyIn(const ResourcePair& pair, const DiffImage& image, DifferenceKind change, std::string_view colour)
    {
        begin(pair, change);
        line(colour, "Only in " + image.name + ": " + pair.name());
    }

    void changed(const ResourcePair& pair)
    {
        begin(pair, DifferenceKind::Changed);
        line(palette().header, "Files " + label(inputs.oldImage, pair.name()) + " and " +
                                   label(inputs.newImage, pair.name()) + " differ");
        // Stopping here also means that no room is listed, so a brief run guesses no names,
        // reports no damage inside rooms and leaves oldText and newText empty.
        if (inputs.options.brief) {
            return;
        }
        // The old file's kind stands for both, since orderOf gives the kinds different keys and a
        // pair shares one key.
        switch (pair.oldFile->kind) {
        case FileKind::Words:
            showWords(pair);
            break;
        case FileKind::Room:
            showRoom(pair);
            break;
        case FileKind::Sound:
            showSound(pair);
            break;
        case FileKind::Picture:
        case FileKind::View:
            report() += byteChangesText(pair.oldFile->bytes, pair.newFile->bytes);
            break;
        }
    }

    // The unified diff of the two texts, or `sameText` when they are the
    // same, which leaves the bytes to tell the difference.
    void showTexts(const ResourcePair& pair, std::string oldText, std::string newText, const std::string& sameText)
    {
        const std::string oldLabel = label(inputs.oldImage, pair.name());
        const std::string newLabel = label(inputs.newImage, pair.name());
        const bool differ = appendUnifiedDiff(report(), oldText, newText, {oldLabel, newLabel}, palette());
        if (!differ) {
            report() += sameText + "\n";
        }
        // Only pairs with unequal bytes get here, so when the texts agree the byte runs are shown
        // even if the option is off.
        if (!differ || inputs.options.bytes) {
            report() += byteChangesText(pair.oldFile->bytes, pair.newFile->bytes);
        }
        // The moves come last because the diff above still reads both texts.
        result.differences.back().oldText = std::move(oldText);
        result.differences.back().newText = std::move(newText);
    }

    // Each side is listed with its own disk's words but with the same name tables, so a choice of
    // names cannot itself show up as a difference. A damaged room adds a line to messages, and
    // what was listed of it is still compared.
    void showRoom(const ResourcePair& pair)
    {
        const NameTables& tables = names();
        const RoomListing before = roomListing(pair.oldFile->bytes, oldWords, tables);
        const RoomListing after = roomListing(pair.newFile->bytes, newWords, tables);
        for (const auto& [image, listing] : {std::pair{&inputs.oldImage, &before}, std::pair{&inputs.newImage, &after}}) {
            if (!listing->damage.empty()) {
                result.messages += label(*image, pair.name()) + ": " + listing->damage + "\n";
            }
        }
        showTexts(pair, before.text, after.text, "the listings are the same");
    }

    // The length line comes before the events, for example "length: 1.50 s -> 2.00 s, then
    // repeats".
    void showSound(const ResourcePair& pair)
    {
        const SoundEvents before = soundEvents(pair.oldFile->bytes);
        const SoundEvents after = soundEvents(pair.newFile->bytes);
        report() += "length: " + soundLengthText(before) + " -> " + soundLengthText(after) + "\n";
        showTexts(pair, before.events, after.events, "the same events");
    }

    // Works from the word tables diffImages loaded before the first pair; the pair's own bytes
    // serve only for the byte runs.
    void showWords(const ResourcePair& pair)
    {
        const std::string changes = wordChangesText(oldWords, newWords, palette());
        report() += changes.empty() ? "the same words with the same codes\n" : changes;
        if (changes.empty() || inputs.options.bytes) {
            report() += byteChangesText(pair.oldFile->bytes, pair.newFile->bytes);
        }
    }

    // The two null tests must come first, as the rest reads both files. Contents are tested before
    // offsets, so a resource that changed and also lies elsewhere is told as changed only.
    void compare(const ResourcePair& pair)
    {
        if (!pair.newFile) {
            onlyIn(pair, inputs.oldImage, DifferenceKind::OnlyInOld, palette().removed);
            return;
        }
        if (!pair.oldFile) {
            onlyIn(pair, inputs.newImage, DifferenceKind::OnlyInNew, palette().added);
            return;
        }
        if (!std::ranges::equal(pair.oldFile->bytes, pair.newFile->bytes)) {
            changed(pair);
            return;
        }
        if (inputs.options.moves && pair.oldFile->offset != pair.newFile->offset) {
            begin(pair, DifferenceKind::Moved);
            line({}, pair.name() + " moved from " + sectorAndOffset(pair.oldFile->offset) + " to " +
                         sectorAndOffset(pair.newFile->offset));
        }
    }
};

}  // namespace

DiffResult diffImages(const DiffInputs& inputs)
{
    DiffResult result;
    const DiskContents oldDisk = readDisk(inputs.oldImage.name, inputs.oldImage.bytes);
    const DiskContents newDisk = readDisk(inputs.newImage.name, inputs.newImage.bytes);
    result.messages += linesOfImage(inputs.oldImage.name, oldDisk.messages);
    result.messages += linesOfImage(inputs.newImage.name, newDisk.messages);
    // Both images' messages are already in the result here, so trouble with one does not hide what
    // was said of the other. The report stays empty.
    if (oldDisk.stopped || newDisk.stopped) {
        result.verdict = DiffVerdict::Trouble;
        return result;
    }

    Comparison comparison{inputs, oldDisk, newDisk, result, {}, {}, {}};
    comparison.oldWords = wordsOf(oldDisk, inputs.oldImage.name, result.messages);
    comparison.newWords = wordsOf(newDisk, inputs.newImage.name, result.messages);
    // The pairs point into oldDisk and newDisk, so both must stay in place until the loop is done.
    for (const ResourcePair& pair : pairResources(oldDisk, newDisk)) {
        comparison.compare(pair);
    }
    for (const ResourceDifference& difference : result.differences) {
        result.report += difference.report;
    }
    return result;
}
