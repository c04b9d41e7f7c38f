#pragma once
// The titles on sndtovgm's command line, in UTF-16 for the GD3 tag.
//
// Windows keeps a program's command line in UTF-16 and hands main() a copy
// in the ANSI code page, where every character outside that page has become
// '?'. There the titles are taken from the UTF-16 command line itself, so
// that any character typed survives. Other systems hand main() the bytes
// that the terminal sent, which titleFromArgument reads as UTF-8 or Latin-1.

#include <string>
#include <vector>

// main's arguments from `first` on, each as a title.
std::vector<std::u16string> titleArguments(int argc, char** argv, int first);
