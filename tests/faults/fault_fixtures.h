#pragma once
// Inputs for the runs that fail on purpose, and what a directory holds
// after them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

using Bytes = std::vector<uint8_t>;
// A file name and its bytes.
using NamedFile = std::pair<std::string, Bytes>;

// A disk whose files, in the order Diskpeeler writes them, grow in size:
// WORDS.BIN, RM.0, PIC.0, SND.1 (SND.2 to SND.4 hold no events), VIEW.0.
// A file-size limit of one byte less than a file's size lets every file
// before it through and stops exactly that one.
Bytes gradedDisk();
std::vector<NamedFile> gradedDiskFiles();

// A vocabulary and a room for scriptlist, and the room's listing.
Bytes listerWords();
Bytes listerRoom();
std::string listerListing();

// A sound that ends without a loop or stop byte, so that sndtovgm prints
// its warning, and one that stops.
Bytes unterminatedSound();
Bytes stoppingSound();
extern const std::string soundWarning;

// The names in `dir`, dot-names (temporary files) included, sorted.
std::vector<std::string> allNames(const TempDir& dir);

RunResult diskpeeler(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options = {});
RunResult scriptlist(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options = {});
RunResult sndtovgm(const TempDir& dir, const std::vector<std::string>& args, const RunOptions& options = {});
