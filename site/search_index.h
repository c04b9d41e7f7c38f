#pragma once
// The table the search page searches, as a script of its own
// (search-index.js) that sets one global array, so the search works from
// file:// where a page may not fetch its neighbours:
//
//   searchIndex = [[kind, text, [[label, href], ...]], ...];
//
// kind: 0 a message, 1 a word of the vocabulary, 2 a variable, 3 an
// object, 4 an action; text: what the pages show (a message as the
// listing prints it); the links lead to each place it stands: the lines
// that print a message (its row when none does), the page of a word code
// or a name.

#include <span>
#include <string>

#include "lister/names.h"
#include "lister/words.h"
#include "site/cross_reference.h"
#include "site/rooms.h"

std::string searchIndexScript(std::span<const RoomOnSite> rooms, const WordTable& words, const CrossReference& uses,
                              const NameTables& names);
