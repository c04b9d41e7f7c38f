/*
 * Holds the name and help text of diskdiff as one constant, which main passes to answerInfoRequest
 * before it parses the arguments.
 */
#pragma once
// What diskdiff --help says.

#include "common/program_info.h"

// The pieces join into a single string, so each line of the help carries its own newline. The text
// restates what other code decides: the "Only in" and "Files ... differ" lines are put together in
// Comparison, and the statuses 0, 1 and 2 are main's exitSame, exitDiffer and exitTrouble. A
// change to either has to be made here as well. Being inline, the constant is one object however
// many sources include it.
inline constexpr ProgramInfo diskdiffInfo{
    "diskdiff",
    "usage: diskdiff [--brief] [--moves] [--bytes] [--color[=auto|always|never]] oldimage newimage\n"
    "Takes both disk images apart as Diskpeeler does, in memory, and compares\n"
    "their resources by name (WORDS.BIN, RM.n, PIC.n, SND.n, VIEW.n). A resource\n"
    "only one image holds is told as \"Only in IMAGE: NAME\"; one whose bytes\n"
    "differ as \"Files OLD:NAME and NEW:NAME differ\", followed by what differs:\n"
    "for a room, the unified diff of its two listings (as scriptlist prints them,\n"
    "with the GAMEDEFS of the current directory or, without one, the signatures\n"
    "guessed from the rooms of both images); for WORDS.BIN, the words added,\n"
    "removed or moved to another code; for a sound, its length in seconds on\n"
    "each side and the diff of its events (tick, channel, tone, volume, noise);\n"
    "for a picture or a view, the offsets of the changed bytes. A resource with\n"
    "the same bytes in other sectors has moved, which is no difference.\n"
    "Damage that Diskpeeler reports goes to standard error, each line naming its\n"
    "image, and what could be read is compared all the same.\n"
    "  --brief, -q   only the first line for each resource that differs\n"
    "  --moves       also a line for each resource that moved on the disk\n"
    "  --bytes       also the changed bytes of rooms, sounds and WORDS.BIN\n"
    "  --color[=WHEN]  colour the report: always (the default of --color),\n"
    "                never, or auto (the default: when standard output is a\n"
    "                terminal whose TERM is set and not dumb)\n"
    "\n"
    "Exit status: 0 when both images hold the same resources; 1 when they\n"
    "differ; 2 on trouble: a usage error, an image that cannot be read or that\n"
    "Diskpeeler cannot take apart (no dictionary, no directory), GAMEDEFS that\n"
    "cannot be read, or standard output that cannot be written.\n"};
