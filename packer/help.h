#pragma once
// What Diskpacker --help says.

#include "common/program_info.h"

inline constexpr ProgramInfo diskpackerInfo{
    "Diskpacker",
    "usage: Diskpacker [--dry-run] [--free-sectors FIRST-LAST]... imagefile newimage\n"
    "Run in the folder where Diskpeeler wrote its files: puts every file of a name\n"
    "Diskpeeler writes (WORDS.BIN, RM.n, PIC.n, SND.n, VIEW.n) that differs from\n"
    "the image's back into a copy of imagefile, written whole as newimage. A\n"
    "missing file is unchanged. imagefile itself is never written. A resource that\n"
    "outgrows its place moves to free sectors (those holding only F6, or those named\n"
    "with --free-sectors) and its directory entry follows it. Before newimage is\n"
    "written, it is taken apart again and checked. One line per resource put back\n"
    "on standard output; --dry-run prints the same and writes nothing.\n"
    "\n"
    "Exit status: 0 when newimage was written whole (or, with --dry-run, could be);\n"
    "1 when an input cannot be read, a file is refused, a resource does not fit,\n"
    "the check fails or newimage cannot be written (standard error says which).\n"};
