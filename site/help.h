#pragma once
// What disk2html --help says.

#include "common/program_info.h"

inline constexpr ProgramInfo disk2htmlInfo{
    "disk2html",
    "usage: disk2html [--compare oldimage] imagefile outdir\n"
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
    "  --compare oldimage  also write compare.html: what differs from oldimage,\n"
    "                      as diskdiff oldimage imagefile reports it, each\n"
    "                      resource linked to its page, each changed room's\n"
    "                      lines to the new listing and to the old one\n"
    "\n"
    "Exit status: 0 when the image is whole and the site was written; 1 when\n"
    "Diskpeeler would report damage in either image (the site is written all\n"
    "the same, of what could be read), or when an image cannot be read, outdir\n"
    "cannot be used, or a file of the site cannot be written.\n"};
