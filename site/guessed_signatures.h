#pragma once
// The action signatures the site guessed, as its pages tell of them: for
// each guessed action how sure the guess is and guessdefs' comment on it,
// and for the whole disk why there was a guess and how many of each.

#include <array>
#include <optional>
#include <string>

#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/names.h"

struct GuessedAction {
    Sureness sureness = Sureness::Unsure;
    std::string comment;  // as the #action line of GAMEDEFS.guessed carries it, the sureness first
};

struct GuessedSignatures {
    bool gamedefsMissing = false;  // there was no GAMEDEFS; else it gave some actions and not these
    std::string summary;           // "13 actions guessed: 2 certain, 9 likely, 2 unsure"
    std::array<std::optional<GuessedAction>, numberedNames> actions;  // by code: the guessed ones
};

GuessedSignatures guessedSignatures(const Guess& guess, bool gamedefsMissing);

// What a link to a guessed action says when pointed at:
// "signature guessed, likely: read 3 times in 2 rooms; ...".
std::string guessedActionTitle(const GuessedAction& action);

// The class of such a link, the sureness after "guessed": "guessed likely".
std::string guessedActionClass(const GuessedAction& action);
