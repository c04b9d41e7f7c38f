/*
 * Holds the program's name and help text as one constant, which main passes to answerInfoRequest
 * before it checks for an image argument. The exit statuses promised in the text must stay in step
 * with exitStatus and main.
 */
#pragma once
// What Diskpeeler --help says.

#include "common/program_info.h"

inline constexpr ProgramInfo diskpeelerInfo{
    "Diskpeeler",
    "usage: Diskpeeler imagefile\n"
    "Splits a raw disk image of the game into files in the current directory:\n"
    "WORDS.BIN (the vocabulary), RM.n (rooms), PIC.n (the pictures behind them),\n"
    "SND.n (sounds) and VIEW.n (views). Files of these names are overwritten;\n"
    "other files are left alone. Arguments after the image are ignored.\n"
    "\n"
    "Exit status: 0 when every file was written whole and nothing printed;\n"
    "1 when the image cannot be read, holds no dictionary or is damaged, or a\n"
    "file cannot be written (one line on standard error says which).\n"};
