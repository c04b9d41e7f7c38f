#pragma once
// The sample game: a small made-up game laid out the way the real one is,
// so that the kit can be tried, and tested end to end, without the real
// game's disk. Its names are given by sample/GAMEDEFS.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sample/image_builder.h"
#include "sample/room_assembler.h"

struct SampleRoom {
    int number;     // RM.n
    RoomParts room;
    Bytes picture;  // the picture stored behind it, ending with 0xFF
};

struct SampleSoundBlock {
    int entry;                 // directory entry 90 to 126
    SoundStreams streams;  // the event streams of SND.(4 * entry - 359 + k)
};

struct SampleView {
    int number;  // VIEW.n
    Bytes bytes;
};

struct SampleGame {
    std::vector<Word> words;  // the dictionary, after the "!" every game's starts with
    std::vector<SampleRoom> rooms;
    std::vector<SampleSoundBlock> sounds;
    std::vector<SampleView> views;
};

SampleGame sampleGame();
