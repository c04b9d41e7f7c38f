#pragma once
// Where each word, variable, object and action is used across the rooms,
// gathered from the named pieces of their listings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "lister/names.h"
#include "site/rooms.h"

// One line of a listing that uses a name.
struct LineUse {
    int room = 0;
    size_t line = 0;          // counted from 1, as the line anchors are
    std::string_view text;    // the line without its tabs and line feed, or the part around the name
    bool cutBefore = false;   // the line goes on before `text`
    bool cutAfter = false;    // and after it
};

// A line longer than this is quoted only around the name, this much on
// each side: a damaged room may list a condition of hundreds of variables
// on one line, and quoting it whole for each of them would make the page
// grow with the square of the line.
constexpr size_t longestQuotedLine = 100;
constexpr size_t quotedAroundName = 40;

using Uses = std::vector<LineUse>;
// Uses split by the action that a variable or object is passed to.
using UsesByAction = std::map<uint8_t, Uses>;

// Every table is indexed by the word code or the number. A line that uses
// a name twice in the same way is listed once.
struct CrossReference {
    std::array<Uses, numberedNames> wordTests;
    std::array<Uses, numberedNames> variableTests;
    std::array<UsesByAction, numberedNames> variableArguments;
    std::array<UsesByAction, numberedNames> objectArguments;
    std::array<Uses, numberedNames> actionCalls;
};

// Adds the uses in `room`'s listing. The uses point into the listing's
// text, so the rooms must stay where they are while the table is read.
void addRoomUses(CrossReference& uses, const RoomOnSite& room);
