#pragma once
// The messages of a room page: every message of the room's message area,
// by the offset an action gives to print it, with the lines of the listing
// that print it. One that no line prints may be a leftover, or be printed
// by a part of the game that is not a room; translators look for those.

#include <string>
#include <string_view>

#include "site/rooms.h"

// The anchor of the table, without "#".
constexpr std::string_view messagesAnchor = "messages";

// The table under its heading, or a line that says the area holds none.
void appendMessageTable(std::string& out, const RoomOnSite& room);
