#pragma once
// The slips of a command line that would cost a file: a vgmfile that names
// some other file (`sndtovgm SND.*` makes SND.2 the vgmfile of SND.1), and
// a soundfile that is a VGM file (the two arguments swapped). Both are told
// by their first bytes, before anything is written.

#include <cstdint>
#include <span>
#include <string>

#include "common/file_io.h"

// Whether `bytes` begin as every VGM file does, with "Vgm ".
bool beginsAsVgmFile(std::span<const uint8_t> bytes);

// Whether the bytes read as a sound are a VGM file instead: they begin with
// "Vgm ", and so with a length field of 26454 ("Vg"), and the file is not
// that length field and 26454 event bytes long, as a sound resource that
// happened to begin so would be.
bool isVgmFileNotSound(std::span<const uint8_t> soundFile);

// Whether the vgmfile already there is plainly no VGM file, and would be
// lost: a regular file, or a link to one, that holds bytes and does not
// begin as a VGM file. Nothing, an empty file, a VGM file from an earlier
// run, a device or a FIFO may be written.
bool isPlainlyNoVgmFile(const ExistingFile& target);

// The lines for standard error that refuse the run.
std::string swappedArgumentsLine(const std::string& soundPath);
std::string notOverwrittenLine(const std::string& vgmPath);
