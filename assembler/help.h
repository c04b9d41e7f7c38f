/*
 * Holds the program name and the help text that main passes to answerInfoRequest before it counts
 * its arguments.
 */
#pragma once
// What scriptasm --help says.

#include "common/program_info.h"

// The adjacent literals join into one string, so each printed line needs its own \n. Being inline,
// the constant can be included in several source files.
inline constexpr ProgramInfo scriptasmInfo{
    "scriptasm",
    "usage: scriptasm listingfile roomfile\n"
    "Reads a listing in the form scriptlist prints (edited or not) and writes the\n"
    "room resource it lists to roomfile, whole or not at all. Reads from the\n"
    "current directory WORDS.BIN (required) and GAMEDEFS (optional), as\n"
    "scriptlist does: the room is written so that scriptlist, with the same\n"
    "files, lists it as the listing says. Every error is reported as\n"
    "listingfile:LINE:COLUMN: what is wrong, and then no room is written.\n"
    "Arguments after roomfile are ignored.\n"
    "\n"
    "Exit status: 0 when the room was written whole; 1 when the listing has\n"
    "errors, an input cannot be read or the room cannot be written.\n"};
