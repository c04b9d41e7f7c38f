#pragma once
// The messages of a room page: every message of the room's message area,
// by the offset an action gives to print it, with the lines of the listing
// that print it. One that no line prints may be a leftover, or be printed
// by a part of the game that is not a room; translators look for those.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "site/rooms.h"

// The anchor of the table, without "#".
constexpr std::string_view messagesAnchor = "messages";

// The table under its heading, or a line that says the area holds none.
void appendMessageTable(std::string& out, const RoomOnSite& room);

// A message as the listing prints it: each line break as "\n".
std::string shownMessage(std::string_view text);

// The lines of the listing (from 1, ascending) that print each message, by
// its offset.
std::map<size_t, std::vector<size_t>> linesPrinting(const RoomOnSite& room);

// What a reader knows a room by: its first message that holds any text, as
// shown, cut to at most `length` bytes (after a word, or else never inside
// a UTF-8 character) with an ellipsis; nothing for a room without one.
std::string roomCaption(const RoomOnSite& room, size_t length);
