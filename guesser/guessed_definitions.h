#pragma once
// The guess as a definitions file, in the form the lister's definitions
// reader reads: a few comment lines on what was read, then one #action
// line for each guessed code, with a comment on how sure the guess is.
//
// The form keeps clear of the reader's rules. Every line is far shorter
// than the 255 characters the reader takes at a time, so no comment runs
// over into a line of its own; long comments go on in comment lines. The
// guessed lines come first, before any #define of the existing GAMEDEFS
// can change a word of them, and the existing file follows byte for byte,
// so its names, defines and includes read as they always did. Room names
// are shown with their control characters replaced, so that no name can
// end a comment line.

#include <cstdint>
#include <string>
#include <string_view>

#include "guesser/guess.h"
#include "lister/names.h"

// The longest line written, its line end included: well within the 255
// characters the reader takes at a time, even with CR LF line ends.
constexpr size_t longestLine = 100;

// How sure the guess of a code is, the first word of its comment:
// "certain" when no other layout reads every room whole (and, for a code
// several rooms read, two rooms at least rule each other out); "likely"
// when each other layout that does is at least 20 times less likely;
// "unsure" else, and for a code no room read whole reads.
enum class Sureness { Certain, Likely, Unsure };
constexpr size_t surenessKinds = 3;

Sureness surenessOf(const CodeGuess& code);
std::string_view surenessWord(Sureness sureness);

// The comment the #action line of a guessed code carries, in one line,
// its sureness first: "likely: read 3 times in 2 rooms; ...".
std::string guessComment(const CodeGuess& code, const Guess& guess);

// "13 actions guessed: 3 certain, 8 likely, 2 unsure".
std::string guessSummary(const Guess& guess);

// The name a guessed action gets until the user renames it.
std::string placeholderName(uint8_t code);

// The guessed lines: the comments on what was read and the #action lines.
std::string guessedDefinitions(const Guess& guess);

// The guessed lines, then the existing definitions file byte for byte.
std::string definitionsWithGuess(const Guess& guess, std::string_view existing);

// The name tables the guessed lines give on top of `given`: what reading
// definitionsWithGuess gives, without the text.
NameTables namesWithGuess(const Guess& guess, const NameTables& given);
