#pragma once
// A VGM file's SN76489 writes on its time line: each write with the sample
// at which it happens, the waits that end right where a game tick starts,
// and the whole length. The rest of the stream is skipped and counted.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "importer/vgm_layout.h"

// Samples stay within the 32 bits a VGM header counts (more is refused),
// so a write takes 8 bytes: a long file holds hundreds of thousands.
struct TimedPsgWrite {
    uint32_t sample = 0;
    uint8_t psgByte = 0;
};

struct VgmTimeline {
    std::vector<TimedPsgWrite> writes;
    // Where waits end exactly at the start of a tick, after the first: an
    // event of the game's format starts there, so the files sndtovgm writes
    // come back event for event even across silences.
    std::vector<uint64_t> tickStartWaitEnds;
    uint64_t totalSamples = 0;
    bool loops = false;          // the header gives a loop, and it starts at a command
    bool loopsFromStart = false; // nothing written or waited before the loop starts
    size_t gameGearStereoWrites = 0;
    size_t dataBlocks = 0;
    size_t otherChipCommands = 0;
    std::string error;  // what is wrong, without the file's name; empty when all is well
};

// Walks the commands between the layout's data start and end, up to the end
// command or the end of the data. An unknown command, a command cut short,
// a loop offset inside a command and more samples than a VGM header counts
// are errors.
VgmTimeline readVgmTimeline(std::span<const uint8_t> file, const VgmLayout& layout);
