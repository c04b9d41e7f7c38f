#pragma once
// Where everything lies in the site, relative to its top folder:
//
//   index.html                  the disk: image, damage, rooms, sounds, pictures, views
//   words.html                  every word code, its synonyms and the lines that test it
//   variables.html              every variable, object and action a room uses,
//   objects.html                with the lines that use it
//   actions.html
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
constexpr std::string_view styleSheet = "style.css";
constexpr std::string_view playerScript = "player.js";
constexpr std::string_view guessedDefinitionsFile = "GAMEDEFS.guessed";
constexpr std::string_view siteMarker = ".disk2html";

constexpr std::string_view roomsFolder = "rooms/";
constexpr std::string_view soundsFolder = "sounds/";
constexpr std::string_view filesFolder = "files/";
// Pages in a folder reach the top with this.
constexpr std::string_view fromFolder = "../";

std::string roomPagePath(int room);
std::string vgmPath(int sound);
std::string wavPath(int sound);
std::string diskFilePath(std::string_view name);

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
