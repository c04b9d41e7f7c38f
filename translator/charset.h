#pragma once
// How the game's bytes are written in a PO file and read back. The game's
// text is bytes, not Unicode: printable ASCII is itself; a byte the chosen
// mapping gives a letter is that letter; every other byte (control bytes
// included) is the token "{xHH}", two lowercase hexadecimal digits, which
// msgcat and msgmerge keep as it is. "{" itself is always written as
// "{x7b}", so a token is never read where the game's text holds one; a "{"
// that begins no token is read as itself. In a message, the game's line
// break (byte 13) is the PO file's "\n".

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Charset {
    std::string name;                        // "ascii", "cp437", or the map file's name
    std::array<char32_t, 256> letter{};      // per byte: its letter, or 0 for a token
    std::map<char32_t, uint8_t> byteOf;      // per letter: its byte
};

// Printable ASCII only.
Charset asciiCharset();

// "ascii", "cp437", "cp850" or "iso-8859-1"; nothing for any other name.
std::optional<Charset> builtInCharset(std::string_view name);

// A map file: lines "HH LETTER" (a byte in two hexadecimal digits, a blank,
// and one letter in UTF-8 or as U+XXXX), "#" starting a comment; the bytes
// it names show those letters, the rest of 80h to FFh none. On a fault,
// `error` says which line and what was wrong.
struct CharsetRead {
    std::optional<Charset> charset;
    std::string error;
};
CharsetRead readCharsetMap(const std::string& name, std::span<const uint8_t> file);

enum class LineBreaks { Message, Token };

// The PO text of the game's bytes `text`.
std::string poTextOf(std::string_view text, const Charset& charset, LineBreaks breaks);

// The game's bytes of a PO text; on a letter the mapping lacks, nothing,
// with that letter in `lacking`.
std::optional<std::string> gameBytesOf(std::string_view poText, const Charset& charset, LineBreaks breaks,
                                       char32_t& lacking);
