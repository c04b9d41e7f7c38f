/*
 * Turns a Guess into what the pages show, in one pass over its codes; an action without a guess
 * keeps an empty entry.
 */
#include "site/guessed_signatures.h"

GuessedSignatures guessedSignatures(const Guess& guess, bool gamedefsMissing)
{
    GuessedSignatures guessed;
    guessed.gamedefsMissing = gamedefsMissing;
    guessed.summary = guessSummary(guess);
    for (const CodeGuess& code : guess.codes) {
        // The code is the index and is not checked here, so it must be below numberedNames.
        guessed.actions[code.code] = GuessedAction{surenessOf(code), guessComment(code, guess)};
    }
    return guessed;
}

std::string guessedActionTitle(const GuessedAction& action)
{
    return "signature guessed, " + action.comment;
}

std::string guessedActionClass(const GuessedAction& action)
{
    return "guessed " + std::string(surenessWord(action.sureness));
}
