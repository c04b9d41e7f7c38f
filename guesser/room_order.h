#pragma once
// The order the guesser takes the rooms in: one that depends on the set of
// rooms alone, never on the order a user named them in, so that
// `guessdefs RM.*` (the shell's order: RM.0 RM.1 RM.10 ... RM.2) and any
// other order give the same guess, byte for byte.

#include <span>
#include <string_view>
#include <vector>

#include "guesser/room_evidence.h"

// The natural order of names: runs of digits compare as the numbers they
// write (RM.2 before RM.10, RM.02 beside RM.2), the rest byte by byte;
// names equal so are ordered by their bytes.
bool namedBefore(std::string_view a, std::string_view b);

// The rooms in the natural order of their names, rooms of one name in the
// order of their bytes; a room named twice with the same bytes counts
// once.
std::vector<RoomFile> roomsInOrder(std::span<const RoomFile> rooms);
