#pragma once
// Whole-file loading and writing, shared by the three programs.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "common/platform.h"

// A pipe, FIFO or device tells no size beforehand; it is read to its end,
// but never past this many bytes, far more than any resource of the game
// (a whole disk is 720 KiB), so that an endless stream cannot exhaust the
// machine.
inline constexpr size_t streamReadLimit = size_t{256} << 20;
inline constexpr const char* streamReadLimitText = "256 MiB";

enum class LoadError {
    None,
    Open,       // cannot be opened (or is a directory); systemError says why
    Size,       // its size cannot be taken by seeking
    Memory,     // no buffer of that size can be had
    ShortRead,  // fewer bytes arrived than the size promised
    Read,       // a read from a pipe or device failed; systemError says why
    TooLarge,   // a pipe or device sent more than streamReadLimit bytes
};

struct LoadedFile {
    std::vector<uint8_t> bytes;
    LoadError error = LoadError::None;
    int systemError = 0;  // errno of the failing call, 0 when there was none
};

// Loads `path` whole. A regular file is sized by what the open file tells
// and read into a buffer of exactly that size with one read; anything else
// (a pipe, a FIFO, /dev/stdin) is read in pieces to its end.
LoadedFile loadFile(const char* path);

// What a name holds before it is written, as far as a program must know to
// decide whether it may go: nothing, a regular file (the name may be a
// symbolic link to one) with its first bytes, or something else
// (a directory, a device, a FIFO), which is never opened here.
enum class ExistingKind { None, Regular, Other };

struct ExistingFile {
    ExistingKind kind = ExistingKind::None;
    std::vector<uint8_t> start;  // the first bytes, as many as were asked for and are there:
                                 // none for an empty file
    int systemError = 0;         // errno when a regular file's start cannot be read
};

// Looks at `path` and, for a regular file, reads at most `startBytes` of it.
ExistingFile inspectExistingFile(const char* path, size_t startBytes);

// Writes `parts` one after the other, one write each, as the file `path`,
// so that the name ends up holding every byte or is left as it was:
// - a new name is created and removed again when the writing fails;
// - an existing regular file is replaced whole: the bytes go to a new file
//   beside it, which takes the old file's permissions and its name only once
//   it is complete; one the user may not write is refused, as before;
// - anything else (a device such as /dev/null, a FIFO, a symbolic link) is
//   written in place, as the name asks.
// SIGINT, SIGTERM and SIGHUP wait until the file is complete or removed.
// Every write, the flush and the close are checked. Returns 0 on success,
// else the errno of the first failure.
int writeFile(const char* path, std::initializer_list<std::span<const uint8_t>> parts);

// writeFile for a run of many files that holds the interrupts once for the
// whole run (holdInterrupts): one that arrived since the last file takes
// effect first, and none breaks into this one.
int writeFileInHold(const InterruptHold& hold, const char* path,
                    std::initializer_list<std::span<const uint8_t>> parts);
