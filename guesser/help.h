#pragma once
// What guessdefs --help says.

#include "common/program_info.h"

inline constexpr ProgramInfo guessdefsInfo{
    "guessdefs",
    "usage: guessdefs roomfile...\n"
    "Reads the action signatures (how many arguments each action code takes,\n"
    "and which are message offsets) from the rooms themselves (RM.n files\n"
    "written by Diskpeeler) and prints them on standard output as a GAMEDEFS\n"
    "file: one #action line for each action code the rooms call, with a\n"
    "placeholder name to rename and a comment on how sure the guess is. A\n"
    "GAMEDEFS in the current directory is read: the signatures it gives are\n"
    "kept, and the file itself is printed after the guessed lines, so that\n"
    "  guessdefs RM.* > GAMEDEFS.new && mv GAMEDEFS.new GAMEDEFS\n"
    "keeps every name it gave.\n"
    "\n"
    "Exit status: 0 when a guess was printed; 1 when no room could be read,\n"
    "GAMEDEFS exists but cannot be read, or standard output cannot be written.\n"};
