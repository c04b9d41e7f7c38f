#pragma once
// Action sequences in the room's action area.
//
// A sequence is a run of action records ended by 255. A record is the action
// code (0 to 67) and one argument for each argument slot of the code's
// signature that is not None: NUM, VAR and OBJECT take one byte, MSGOFS two
// (a little-endian offset from the start of the message area). A message is
// a run of bytes ended by a zero byte; byte 13 is a line break within it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "lister/listing_state.h"
#include "lister/names.h"

constexpr uint8_t sequenceEnd = 255;
constexpr uint8_t lastActionCode = 67;
constexpr uint8_t messageEnd = 0;
constexpr uint8_t messageLineBreak = 13;

// The bytes an argument of `type` takes after the action code: one for NUM,
// VAR and OBJECT, two for MSGOFS, none for None (nor for a type code no
// directive writes).
constexpr size_t argumentBytes(ArgType type)
{
    // By ArgType code: None, NUM, VAR, OBJECT, MSGOFS.
    constexpr std::array<size_t, static_cast<size_t>(ArgType::MsgOfs) + 1> widths = {0, 1, 1, 1, 2};
    const auto code = static_cast<size_t>(type);
    return code < widths.size() ? widths[code] : 0;
}

// Prints the sequence that starts at `start` (a position in the room file),
// one line per action, at the listing's depth. A sequence that reaches the
// end of the action area without 255, or holds an invalid code, ends with
// the warning line. Arguments may come from the bytes after the action area.
// Returns false, with the error line printed, when an argument or a message
// runs past the end of the data.
bool printAction(ScriptListing& listing, size_t start);
