#pragma once
// What a line of a listing is, told from its start: the banners, the lines
// scriptlist prints for damaged bytes, the closing lines, the first lines
// of tests and blocks, return, and anything else, which only an action
// line may be.

#include <string_view>

#include "assembler/listing_text.h"

inline constexpr std::string_view idleBanner = "; ----- Idle script";
inline constexpr std::string_view inputBanner = "; ----- Input script";

enum class LineForm {
    End,          // the listing has ended
    IdleBanner,
    InputBanner,
    Damage,       // "Error: ...", "; Invalid action ...", "; Warning: ..."
    Close,        // }
    Else,         // } else {
    Brace,        // { alone: an Idle action call without conditions
    Ignore,       // ignore {
    Test,         // if (...
    Return,       // return();
    Other,        // an action line, or nothing that reads
};

// Passes empty lines and the indentation of the next line.
void skipToStatement(ListingText& text);

// The form of the line at the position (after its indentation); nothing is read.
LineForm lineForm(const ListingText& text);

// What the damage line at the position describes, for the message that
// refuses it.
std::string_view damageDescribed(const ListingText& text);
