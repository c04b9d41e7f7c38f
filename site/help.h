#pragma once
// What disk2html --help says.

#include "common/program_info.h"

inline constexpr ProgramInfo disk2htmlInfo{
    "disk2html",
    "usage: disk2html imagefile outdir\n"
    "Makes the whole disk image a static site in outdir, to read offline in a\n"
    "browser: the image and what Diskpeeler says about it, every room's listing\n"
    "as scriptlist prints it with its words, variables, objects and actions\n"
    "linked to where else they are used, every sound as a VGM file and a WAV to\n"
    "play, and every file Diskpeeler writes. GAMEDEFS and GD3.inf are read from\n"
    "the current directory, as scriptlist and sndtovgm read them. outdir is made\n"
    "if missing; a folder that is not empty is used only if disk2html made it,\n"
    "and then only the files of the site written there before are replaced.\n"
    "Start with outdir/index.html.\n"
    "\n"
    "Exit status: 0 when the image is whole and the site was written; 1 when\n"
    "Diskpeeler would report damage (the site is written all the same, of what\n"
    "could be read), or when the image cannot be read, outdir cannot be used,\n"
    "or a file of the site cannot be written.\n"};
