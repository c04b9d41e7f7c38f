#pragma once
// Track titles typed on the command line, turned into UTF-16 for the GD3 tag.
//
// A terminal hands a program bytes, not characters. Today's terminals send
// UTF-8; older systems sent ISO-8859-1 (Latin-1), where every byte is the
// character of the same value. A title that is valid UTF-8 is taken as
// UTF-8; any other title is taken as Latin-1, one code unit a byte. ASCII
// reads the same either way, and Latin-1 text beyond ASCII is almost never
// valid UTF-8 by chance, so titles typed on either kind of system come out
// as they were typed.
//
// Valid UTF-8 here is the standard's well-formed form: each character in
// its shortest sequence, no surrogate code point (D800..DFFF), nothing above
// U+10FFFF, no sequence cut short.

#include <string>
#include <string_view>

// The title that `argument` stands for. Like any argument, it ends at its
// first 0 byte.
std::u16string titleFromArgument(std::string_view argument);
