/*
 * Holds the name and the help text of disktext as one constant, which main hands to the code that
 * answers information requests before the arguments are parsed.
 */
#pragma once
// What disktext --help says.

#include "common/program_info.h"

// The first usage line stands a second time in main.cpp, where it is printed for arguments that
// cannot be parsed, so a new option has to go into both. The exit statuses told here are the
// constants main returns, and the character set names also stand in loadCharset's error message.
inline constexpr ProgramInfo disktextInfo{
    "disktext",
    "usage: disktext [--charset NAME|MAPFILE] [--image IMAGE] export | import FILE.po | check FILE.po\n"
    "Run in the folder where Diskpeeler wrote its files. export prints a PO\n"
    "template of all the disk's text on standard output: every message of every\n"
    "room, every other place an action prints from, and the vocabulary, one entry\n"
    "a word code with its words one a line. import puts the translations of\n"
    "FILE.po back into the RM.n files and WORDS.BIN, whole or not at all, and\n"
    "prints one line a changed file; check runs every check of import and writes\n"
    "nothing. The rooms are read with GAMEDEFS, or, when there is none, with the\n"
    "signatures guessdefs would guess. --charset names the letters of the bytes\n"
    "from 80h: ascii (the default: none), cp437, cp850, iso-8859-1, or a map file\n"
    "of lines \"HH LETTER\". Other bytes are written {xHH}. --image names the image\n"
    "the folder came from: each room's place and the disk's free sectors are told\n"
    "against the translation, and the rooms that will not fit.\n"
    "\n"
    "Exit status: 0 when all went well; 1 when an input cannot be read, FILE.po\n"
    "is at fault or a file cannot be written (nothing is written then); check\n"
    "exits 2 when FILE.po would go in but with warnings or rooms that will not fit.\n"};
