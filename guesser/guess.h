#pragma once
// guessdefs' core: the action signatures read from the rooms themselves.
//
// Every stretch of every room (guesser/room_evidence.h) is evidence. A
// stretch no layouts at all can read whole (an invalid code where a code
// must be, a sequence that runs off the end of the area) is left out at
// once; so is the stretch whose leaving out lets the rest be read, when
// the stretches cannot all be read by one set of layouts (a hand-patched
// room): the layouts that fit the most rooms win. The rest narrows the
// candidates soundly (guesser/narrowing.h), and the choice among what is
// left goes by the odds (guesser/choice.h). The signatures the existing
// definitions give are kept fixed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "guesser/choice.h"
#include "guesser/layout.h"
#include "guesser/readings.h"
#include "guesser/room_evidence.h"
#include "lister/names.h"

// A room that disagrees with a guess: with the guessed layouts it is not
// read whole, and the code's own layout is at fault.
struct Disagreement {
    uint32_t room = 0;
    LayoutSet wouldFit = 0;  // the code's layouts that would read it whole
};

struct CodeGuess {
    uint8_t code = 0;
    LayoutId layout = noArguments;
    bool certain = false;     // no other layout reads every room that counts
    bool evidence = true;     // some room that counts reads the code
    size_t records = 0;       // how often the rooms that count read it
    size_t rooms = 0;         // in how many of them
    size_t messagesNamed = 0; // the distinct messages its MSGOFS arguments name
    LayoutSet alsoFit = 0;    // other layouts shown to read every room that counts
    LayoutSet notRuledOut = 0;  // other layouts the search could not decide on
    std::vector<Alternative> alternatives;  // what each of alsoFit loses, best first
    std::vector<Disagreement> disagreements;
};

// A room that some stretch of counts for nothing: no layouts read it
// whole, or it is at odds with the other rooms.
struct LeftOut {
    uint32_t room = 0;
    size_t offset = 0;  // where its reading fails, in the action area
    ReadingFault fault = ReadingFault::None;
};

struct Guess {
    std::vector<std::string> roomNames;   // in the order the guess takes them (guesser/room_order.h)
    std::vector<std::string> roomDamage;  // per room: what scriptlist says of a file cut short, or nothing
    std::vector<CodeGuess> codes;  // each code the rooms read that the definitions do not give, in order
    std::vector<LeftOut> leftOut;  // in room order, one per room
    Layouts layouts{};             // for every code, given or guessed
};

// Whether the definitions give the code's signature: an #action line
// named it.
bool givenByDefinitions(const NameTables& given, size_t code);

// The guess depends on the set of rooms alone: they are taken in the
// natural order of their names, and a room given twice counts once.
Guess guessSignatures(std::span<const RoomFile> rooms, const NameTables& given);
