#pragma once
// The slips of a command line that would cost a file: a soundfile that names
// some other file, and a vgmfile that is a sound resource (the arguments
// swapped). Both are told by the file's bytes, before anything is written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/file_io.h"

// Enough of an existing soundfile to tell whether it is a sound: its length
// field and the most event bytes that field counts, and one byte more.
constexpr size_t soundInspectBytes = 2 + 0xFFFF + 1;

// Whether `bytes` have a sound resource's shape: a 16-bit length field and
// exactly that many bytes after it.
bool isShapedAsSound(std::span<const uint8_t> bytes);

// Whether the soundfile already there is plainly no sound resource and would
// be lost: a regular file, or a link to one, that holds bytes and does not
// have a sound's shape. Nothing, an empty file, a sound from an earlier run,
// a device or a FIFO may be written.
bool isPlainlyNoSound(const ExistingFile& target);

// The lines for standard error that refuse the run.
std::string soundGivenAsVgmLine(const std::string& vgmPath);
std::string soundNotOverwrittenLine(const std::string& soundPath);
