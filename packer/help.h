/*
 * Holds the program's name and help text in one constant, which main passes to answerInfoRequest
 * before it parses any arguments.
 */
#pragma once
// What Diskpacker --help says.

#include "common/program_info.h"

// The text is many literals joined into one, so a line ends only where \n is written; the usage
// line runs over two literals for that reason. The options and exit statuses told here have to be
// changed together with parseArguments and main, as nothing ties them to each other.
inline constexpr ProgramInfo diskpackerInfo{
    "Diskpacker",
    "usage: Diskpacker [--dry-run] [--compact] [--overwrite-data] [--free-sectors FIRST-LAST]... imagefile newimage, "
    "or Diskpacker --map imagefile\n"
    "Run in the folder where Diskpeeler wrote its files: puts every file of a name\n"
    "Diskpeeler writes (WORDS.BIN, RM.n, PIC.n, SND.n, VIEW.n) that differs from\n"
    "the image's back into a copy of imagefile, written whole as newimage. A\n"
    "missing file is unchanged. imagefile itself is never written. A resource that\n"
    "outgrows its place moves to free sectors (those holding only F6, and those named\n"
    "with --free-sectors, which must hold one byte repeated unless --overwrite-data)\n"
    "and its directory entry follows it; --compact first moves resources down to\n"
    "close the gaps. Before newimage is written, it is taken apart again and\n"
    "checked. One line per resource put back on standard output; --dry-run prints\n"
    "the same and writes nothing. --map prints what each sector of imagefile holds.\n"
    "\n"
    "Exit status: 0 when newimage was written whole (or, with --dry-run, could be);\n"
    "1 when an input cannot be read, a file is refused, a resource does not fit,\n"
    "the check fails or newimage cannot be written (standard error says which).\n"};
