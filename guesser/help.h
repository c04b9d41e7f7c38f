/*
 * Holds the program's name and help text as one constant, which main hands to answerInfoRequest
 * before it looks at the other arguments or opens a file.
 */
#pragma once
// What guessdefs --help says.

#include "common/program_info.h"

// The pieces of the text are joined by the compiler with nothing between them, so each line needs
// its own "\n". The refusal to write onto GAMEDEFS, the effect of --update and the exit statuses
// told here are carried out in main; a change there needs a change here.
inline constexpr ProgramInfo guessdefsInfo{
    "guessdefs",
    "usage: guessdefs [--update] roomfile...\n"
    "Reads the action signatures (how many arguments each action code takes,\n"
    "and which are message offsets) from the rooms themselves (RM.n files\n"
    "written by Diskpeeler) and prints them on standard output as a GAMEDEFS\n"
    "file: one #action line for each action code the rooms call that GAMEDEFS\n"
    "does not give, with a placeholder name to rename and a comment on how\n"
    "sure the guess is (certain, likely or unsure). A GAMEDEFS in the current\n"
    "directory is read and printed after the guessed lines, byte for byte.\n"
    "\n"
    "  --update  write the guessed lines and GAMEDEFS into GAMEDEFS itself,\n"
    "            whole or not at all (made when there is none), keeping every\n"
    "            name, define and include; a GAMEDEFS that gives every action\n"
    "            the rooms call is left as it was\n"
    "\n"
    "Never \"guessdefs RM.* > GAMEDEFS\": the shell empties GAMEDEFS before\n"
    "guessdefs reads it; such a run is refused. Use --update, or\n"
    "  guessdefs RM.* > GAMEDEFS.new && mv GAMEDEFS.new GAMEDEFS\n"
    "\n"
    "Exit status: 0 when a guess was printed or written; 1 when no room could\n"
    "be read, GAMEDEFS exists but cannot be read, standard output is GAMEDEFS,\n"
    "or GAMEDEFS or standard output cannot be written.\n"};
