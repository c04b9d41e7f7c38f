#pragma once
// Where everything lies in the site, relative to its top folder:
//
//   index.html                  the disk: image, damage, rooms, sounds, pictures, views
//   search.html                 finds every message, word and name as one types,
//   search-index.js             from the table this script sets
//   words.html                  every word code with its synonyms, and every word by the alphabet
//   variables.html              every variable, object and action a room uses,
//   objects.html                with how often, one row each (#v12, #o3, #a7)
//   actions.html
//   words/w12.html              the lines that test a word code, use a variable, an
//   variables/v12.html          object, or call an action; a long list goes on over
//   objects/o3.html             parts 2, 3, ... (a12-2.html), so that every page
//   actions/a7.html             stays small
//   compare.html                what differs from an older image, when one was given
//   rooms/RM.n.html             the listing of room n, one anchor a line (#L1, #L2, ...),
//                               and its messages, one anchor each (#m0, #m12, ...)
//   sounds/SND.n.vgm            each sound as sndtovgm makes it
//   sounds/SND.n.wav            with --wav: played by libgme
//   files/NAME                  every file Diskpeeler writes, byte for byte
//   GAMEDEFS.guessed            the action signatures guessed from the rooms, when there is no GAMEDEFS
//   style.css
//   player.js                   the index's sound player, when some sound plays in the page
//   .disk2html                  the mark of a folder that disk2html made

#include <cstdint>
#include <string>
#include <string_view>

constexpr std::string_view indexPage = "index.html";
constexpr std::string_view wordsPage = "words.html";
constexpr std::string_view variablesPage = "variables.html";
constexpr std::string_view objectsPage = "objects.html";
constexpr std::string_view actionsPage = "actions.html";
constexpr std::string_view comparePage = "compare.html";
constexpr std::string_view searchPage = "search.html";
constexpr std::string_view searchIndexFile = "search-index.js";
constexpr std::string_view styleSheet = "style.css";
constexpr std::string_view playerScript = "player.js";
constexpr std::string_view guessedDefinitionsFile = "GAMEDEFS.guessed";
constexpr std::string_view siteMarker = ".disk2html";

constexpr std::string_view roomsFolder = "rooms/";
constexpr std::string_view soundsFolder = "sounds/";
constexpr std::string_view filesFolder = "files/";
constexpr std::string_view wordsFolder = "words/";
constexpr std::string_view variablesFolder = "variables/";
constexpr std::string_view objectsFolder = "objects/";
constexpr std::string_view actionsFolder = "actions/";
// Pages in a folder reach the top with this.
constexpr std::string_view fromFolder = "../";

std::string roomPagePath(int room);
std::string vgmPath(int sound);
std::string wavPath(int sound);
std::string diskFilePath(std::string_view name);
// The page of a word code, variable, object or action: its first part, or
// part `part` (from 2) of a long one.
std::string wordPagePath(uint8_t code, size_t part = 1);
std::string variablePagePath(uint8_t number, size_t part = 1);
std::string objectPagePath(uint8_t number, size_t part = 1);
std::string actionPagePath(uint8_t code, size_t part = 1);

// Anchors, without "#": a word code, a variable, an object, an action code,
// a line of a listing (counted from 1), and a message of a room page (by
// its offset in the message area).
std::string wordAnchor(uint8_t code);
std::string variableAnchor(uint8_t number);
std::string objectAnchor(uint8_t number);
std::string actionAnchor(uint8_t code);
std::string lineAnchor(size_t line);
std::string messageAnchor(size_t offset);
// A file's row in the index's tables, and a resource's section on the
// page of differences, by the name Diskpeeler gives it.
std::string fileAnchor(std::string_view name);
// A line of an older image's listing of room n on the page of differences.
std::string oldLineAnchor(int room, size_t line);

// A link to `anchor` on the same page: "#" and the anchor.
std::string onThisPage(std::string_view anchor);
