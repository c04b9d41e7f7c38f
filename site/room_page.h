#pragma once
// The page of one room: the sizes of its areas, what scriptlist says about
// a damaged file, the listing, in which every named piece links to its
// entry in the words or cross-reference pages, every line is an anchor and
// the lines that report faults in the room are marked, and a table of the
// room's messages with the lines that print each.

#include <span>
#include <string>
#include <string_view>

#include "site/guessed_signatures.h"
#include "site/rooms.h"

// The rooms before and after this one on the disk, by number; -1 for none.
struct RoomNeighbours {
    int previous = -1;
    int next = -1;
};

// `hasPicture`: Diskpeeler wrote a PIC.n behind the room. `guessed`: the
// signatures the listing was read with were guessed, some of them; null
// when none was. `comparison`: the site has the page of the differences
// from an older image.
std::string roomPage(const RoomOnSite& room, bool hasPicture, const GuessedSignatures* guessed, bool comparison,
                     RoomNeighbours neighbours = {});

// The listing as a <pre>: each line in a <span id="Ln"> (its line feed
// inside) that starts with an empty link to itself, whose number the
// stylesheet draws, and that is of class "fault" for the lines in
// `faultLines` (ascending); each piece a link. The <pre>'s text is the
// listing, byte for byte (see html.h). Pieces that overlap one already
// linked are left as text. An action of `guessed` (when not null) links
// with its sureness as class and guessdefs' comment as title.
void appendListing(std::string& out, std::string_view listing, std::span<const NamedPiece> pieces,
                   std::span<const size_t> faultLines, std::string_view root, const GuessedSignatures* guessed);
