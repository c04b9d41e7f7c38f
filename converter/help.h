/*
 * Holds the converter's name and help text as one compile-time constant, which main hands to
 * answerInfoRequest. The options are appended straight after the help, so the text has to end with
 * a line break.
 */
#pragma once
// What sndtovgm --help says.

#include "common/program_info.h"

// The adjacent literals join without a separator, so each line carries its own break. The exit
// statuses restate what main returns.
inline constexpr ProgramInfo sndtovgmInfo{
    "sndtovgm",
    "usage: sndtovgm soundfile vgmfile [title [title2]]\n"
    "Turns a sound (an SND.n written by Diskpeeler) into a VGM 1.70 file for one\n"
    "SN76489. An earlier vgmfile is replaced only when it is a VGM file or empty;\n"
    "any other file is left alone. With a title, and GD3.inf in the current\n"
    "directory, the file gets a GD3 tag: title is the English track name, title2\n"
    "the other-language one, and GD3.inf (UTF-16LE text) gives nine lines: game,\n"
    "system and author, each in two languages, release date, who made the VGM\n"
    "and notes. Arguments after title2 are ignored.\n"
    "\n"
    "Exit status: 0 when the VGM file was written whole, also after the warning\n"
    "on standard output for a sound without a loop or stop byte; 1 when the\n"
    "sound file cannot be read or is a VGM file (the arguments swapped), or the\n"
    "VGM file is some other file or cannot be written.\n"};
