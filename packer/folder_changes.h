#pragma once
// What the folder changes: each file of a name Diskpeeler writes that
// differs from the image's, checked to be what Diskpeeler would give back,
// and gathered into the resources that go back onto the disk whole: a
// room with its picture, a block of four sounds, a view, the vocabulary.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "packer/disk_layout.h"

// The folder's files by name; a name that is not there is unchanged.
using FolderFiles = std::map<std::string, FileBytes>;

// Every name Diskpeeler writes: WORDS.BIN, RM.0 to RM.89, PIC.0 to PIC.89,
// SND.1 to SND.148 and VIEW.0 to VIEW.127. No other file is looked at.
std::vector<std::string> packedFileNames();

// One resource to write: the bytes that go at its data start, and the
// files the extractor must give back from them.
struct ResourceChange {
    int entry = 0;
    std::string label;  // "RM.3 with PIC.3", "SND.5 to SND.8", "VIEW.2"
    FileBytes content;  // room then picture, a sound block, a view
    // A room with no picture behind it: no FF may follow it in its extent,
    // or the extractor would find a picture that is not there.
    bool pictureless = false;
    // Name and bytes of each file it gives; a view before its fill. The
    // bytes are the folder's or the image layout's own, which outlive the
    // change.
    std::vector<std::pair<std::string, std::span<const uint8_t>>> files;
    // Unchanged, and moved only to close a gap below it (--compact).
    bool compacting = false;
};

struct Changes {
    std::optional<FileBytes> words;          // a new WORDS.BIN, checked to fit
    std::vector<ResourceChange> resources;  // in entry order
    std::string errors;                     // one line per file refused
};

// The resource of a located entry as the image holds it, to be moved whole.
ResourceChange resourceAsItIs(const DiskLayout& layout, int index);

// Whether the folder holds any file of the image (WORDS.BIN at least, for
// a folder Diskpeeler wrote).
bool holdsImageFiles(const DiskLayout& layout, const FolderFiles& folder);

// Compares the folder with the image's files and checks every file that
// differs. A file for an entry whose data lies beyond the image (on another
// disk) is refused; one for an empty entry makes a new resource.
Changes findChanges(const DiskLayout& layout, const FolderFiles& folder);
