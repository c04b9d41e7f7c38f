/*
 * Holds the name and the help text of disk2html as one compile-time constant, inline so that all
 * files that include it share a single object.
 */
#pragma once
// What disk2html --help says.

#include "common/program_info.h"

// The first string is the name; all the others join into one help text, because adjacent literals
// merge with nothing between them. So each line brings its own \n, a bare "\n" makes a blank line,
// and a comma between two lines would start another initializer. The text promises options and
// exit statuses that other code carries out, so a change there needs a change here.
inline constexpr ProgramInfo disk2htmlInfo{
    "disk2html",
    "usage: disk2html [--wav] [--compare oldimage] imagefile outdir\n"
    "Makes the whole disk image a static site in outdir, to read offline in a\n"
    "browser: the image and what Diskpeeler says about it, every room's listing\n"
    "as scriptlist prints it with its words, variables, objects and actions\n"
    "linked to where else they are used, every sound as a VGM file that the\n"
    "index plays in the browser, and every file Diskpeeler writes. GAMEDEFS and\n"
    "GD3.inf are read from the current directory, as scriptlist and sndtovgm\n"
    "read them. outdir is made if missing; a folder that is not empty is used\n"
    "only if disk2html made it, and then only the files of the site written\n"
    "there before are replaced. Start with outdir/index.html; the folder works\n"
    "as it is on any static web host or in a zip.\n"
    "\n"
    "  --compare oldimage  also write compare.html: what differs from oldimage,\n"
    "                      as diskdiff oldimage imagefile reports it, each\n"
    "                      resource linked to its page, each changed room's\n"
    "                      lines to the new listing and to the old one\n"
    "  --wav               also play every sound with libgme into a WAV file,\n"
    "                      which the index plays instead (a build without\n"
    "                      libgme refuses it)\n"
    "\n"
    "Exit status: 0 when the image is whole and the site was written; 1 when\n"
    "Diskpeeler would report damage in either image (the site is written all\n"
    "the same, of what could be read), or when an image cannot be read, outdir\n"
    "cannot be used, a file of the site cannot be written, or --wav is given to\n"
    "a build without libgme.\n"};
