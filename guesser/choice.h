#pragma once
// Choosing one layout for every code among what the narrowing left: the
// choice must read every stretch that counts, and of the choices that do,
// the one the odds (guesser/odds.h) score best is taken.
//
// A depth-first search finds choices: it fixes the code with the fewest
// candidates left, narrows again, and goes on, trying the layout it
// prefers first. Starting from one choice, each other candidate layout of
// each code is tried in turn, with the rest kept as close to the choice
// as the rooms allow; a better-scoring choice found that way is taken, and
// a layout for which the search, gone through to the end, finds no choice
// at all is ruled out (soundly, as by the narrowing). The search gives up
// after a number of steps, and a layout it gave up on stays open.

#include <array>
#include <cstddef>
#include <vector>

#include "guesser/layout.h"
#include "guesser/narrowing.h"
#include "guesser/odds.h"

// What taking another layout for one code would cost.
struct Alternative {
    LayoutId layout = 0;
    double scoreLoss = 0;       // how much less likely the choice found with it is (ln)
    long messagesNamed = 0;     // how many more messages it names (fewer when negative)
    long messageOffsets = 0;    // how many more MSGOFS arguments it reads
    long uncalledStarts = 0;    // how many more sequences it starts that no script calls
};

struct CodeChoice {
    LayoutId layout = noArguments;
    LayoutSet fitting = 0;     // layouts some whole choice gives the code, the chosen one among them
    LayoutSet undecided = 0;   // layouts the search gave up on
    std::vector<Alternative> alternatives;  // the other fitting layouts, best first
};

struct Choice {
    Layouts layouts{};
    bool whole = false;  // the choice reads every stretch that counts
    Candidates candidates{};  // narrowed further by the search
    std::array<CodeChoice, actionCodes> codes;
};

// The most search steps one question (a first choice, or one other
// layout of one code) may take, and all the questions of one choice
// together; and the most other layouts of a code tried in one round. What
// is left untried stays open. Rooms made by the game's tools leave few
// layouts open and need a small part of this; rooms of random bytes can
// leave every code thirty open.
constexpr size_t searchSteps = 500;
constexpr size_t choiceSteps = 5000;
constexpr size_t mostAlternativesTried = 16;

Choice choose(const StretchConstraints& constraints, const Candidates& narrowed);
