#pragma once
// diskdiff's core: two images taken apart in memory by Diskpeeler's core
// and compared resource by resource, by name. A resource only one image
// has is added or removed; one with other bytes is changed and shown in
// its own terms (a room as the difference of its two listings, WORDS.BIN
// word by word, a sound by its length and its events, a picture or view by
// the bytes that differ); one with the same bytes at another place on the
// disk has moved, which is no difference and is told only when asked.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "differ/palette.h"
#include "extractor/disk_files.h"
#include "lister/names.h"

struct DiffOptions {
    bool brief = false;  // one line a resource that differs, as diff -q
    bool moves = false;  // also a line for each resource that moved
    bool bytes = false;  // also the changed bytes of rooms, sounds and WORDS.BIN
    Palette palette = plainText;
};

// An image's bytes, which the core may change: a rotated dictionary is
// restored in place, as Diskpeeler restores it.
struct DiffImage {
    std::string name;  // as given, for the report
    std::span<uint8_t> bytes;
};

struct DiffInputs {
    DiffImage oldImage;
    DiffImage newImage;
    // What GAMEDEFS gave; null when there is none, and the rooms' own
    // signatures are guessed.
    const NameTables* definitions = nullptr;
    DiffOptions options;
};

enum class DiffVerdict {
    Same,     // every resource of each image is in the other with the same bytes
    Differ,
    Trouble,  // an image could not be taken apart at all
};

enum class DifferenceKind {
    OnlyInOld,
    OnlyInNew,
    Changed,
    Moved,  // told only when asked
};

// One resource the report speaks of, in the report's order.
struct ResourceDifference {
    std::string name;  // as Diskpeeler names it
    FileKind kind = FileKind::Words;
    int number = 0;  // the n of the name
    DifferenceKind change = DifferenceKind::Changed;
    size_t oldOffset = 0;  // where it lies in each image that has it
    size_t newOffset = 0;
    // What the report says of it, its first line included, in the palette
    // asked for.
    std::string report;
    // A changed room's two listings, or a changed sound's two lists of
    // events, as compared; empty for the other kinds.
    std::string oldText;
    std::string newText;
};

struct DiffResult {
    DiffVerdict verdict = DiffVerdict::Same;
    std::vector<ResourceDifference> differences;
    std::string report;    // for standard output: the differences' reports one after another
    std::string messages;  // for standard error: Diskpeeler's lines on damage, and scriptlist's
};

DiffResult diffImages(const DiffInputs& inputs);
