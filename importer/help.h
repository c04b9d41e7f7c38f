/*
 * Holds the program's name and help text as one compile-time constant, which main.cpp hands to
 * answerInfoRequest before readArguments runs.
 */
#pragma once
// What vgmtosnd --help says.

#include "common/program_info.h"

// The usage line stands a second time in main.cpp, as the text printed when the arguments do not
// fit, so a changed option must be changed in both. Adjacent literals join into one string: each
// line needs its own newline.
inline constexpr ProgramInfo vgmtosndInfo{
    "vgmtosnd",
    "usage: vgmtosnd [--no-loop | --loop-from-start] vgmfile soundfile\n"
    "Turns a VGM file (version 1.01 on, plain or gzipped as .vgz) into a sound\n"
    "resource of the game, as Diskpacker puts back on the disk: the inverse of\n"
    "sndtovgm. The SN76489's writes are gathered into the game's ticks (about\n"
    "18.2 a second); other chips, Game Gear stereo and data blocks are skipped,\n"
    "and tone periods are rescaled when the file's clock is not 3579545 Hz.\n"
    "Standard error says what was skipped, merged, moved or rescaled.\n"
    "A file that loops from its first command gives a looping sound; one that\n"
    "loops from elsewhere is refused unless --no-loop (the sound stops) or\n"
    "--loop-from-start (the whole sound repeats) says which to make. An earlier\n"
    "soundfile is replaced only when it is a sound resource or empty.\n"
    "\n"
    "Exit status: 0 when the sound was written whole; 1 when the VGM file cannot\n"
    "be read or is no VGM file the game can play, the sound would outgrow its\n"
    "16-bit length, or soundfile is the VGM file, some other file, or cannot be\n"
    "written.\n"};
