/*
 * Gives main one constant to hand to answerInfoRequest before it looks for a room argument.
 */
#pragma once
// What scriptlist --help says.

#include "common/program_info.h"

// The text restates by hand what main does, so a change to its exit statuses, file names or error
// output needs a change here too.
inline constexpr ProgramInfo scriptlistInfo{
    "scriptlist",
    "usage: scriptlist roomfile\n"
    "Prints the Idle and Input scripts of a room (an RM.n written by Diskpeeler)\n"
    "as indented script text on standard output. Reads from the current\n"
    "directory WORDS.BIN (the vocabulary; required) and GAMEDEFS (names of\n"
    "variables, objects and actions; optional). Faults in the room are lines\n"
    "of the listing; problems with GAMEDEFS go to standard error and never stop\n"
    "the listing. Arguments after the room are ignored.\n"
    "\n"
    "Exit status: 0 when the listing was printed; 1 when WORDS.BIN or the room\n"
    "file cannot be read.\n"};
