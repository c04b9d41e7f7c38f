#pragma once
// vgmtosnd's core: a VGM file's bytes, plain or gzipped (.vgz), made into a
// sound resource.
//
// The sound's end comes from the VGM's loop: none gives the stop byte, a
// loop from the first command the loop byte. A loop from anywhere else
// cannot be said in the game's format, which only repeats a whole sound, so
// it is refused unless the caller chooses: no loop, or a loop over it all.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class LoopChoice {
    AsTheFileSays,  // refuse a loop that does not start at the first command
    NoLoop,         // --no-loop: the sound stops, whatever the file says
    FromStart,      // --loop-from-start: a loop from anywhere repeats the whole sound
};

struct ImportedSound {
    std::vector<uint8_t> file;       // the sound resource; empty on an error
    std::string error;               // why there is no sound, one line without the file's name
    std::vector<std::string> notes;  // what the conversion skipped or changed, one line each
};

ImportedSound importVgm(std::span<const uint8_t> file, LoopChoice loop);
