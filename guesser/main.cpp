// guessdefs [--update] roomfile...: the action signatures read from the
// rooms, printed as a definitions file, with the existing GAMEDEFS (in the
// current directory) kept and printed after them; with --update, written
// in the place of GAMEDEFS itself, whole or not at all.

#include <cerrno>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/game_files.h"
#include "common/platform.h"
#include "common/program_info.h"
#include "common/report.h"
#include "common/standard_output.h"
#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "guesser/help.h"
#include "lister/definitions/definitions.h"
#include "lister/names.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

constexpr std::string_view updateOption = "--update";

// Standard output that is GAMEDEFS itself: with "> GAMEDEFS" the shell has
// emptied it before guessdefs could read a name of it, and anything
// printed would land in the file being read.
constexpr char outputIsDefinitions[] =
    "guessdefs: standard output is GAMEDEFS itself, which \"> GAMEDEFS\" empties before guessdefs can read "
    "it, so nothing is written; update it in place with \"guessdefs --update roomfile...\", or print the "
    "guess into another file and move that over GAMEDEFS\n";

// GAMEDEFS as the run takes it: nothing when there is none, its bytes and
// the names it gives when it reads, nothing at all (and a message) when it
// is there but cannot be read: a guess printed without it would, moved
// over it, lose every name it gave.
struct ExistingDefinitions {
    bool found = false;
    bool readable = true;
    std::string text;
    NameTables names;
};

ExistingDefinitions existingDefinitions()
{
    ExistingDefinitions existing;
    clearNameTables(existing.names);
    LoadedFile file = loadFile(definitionsFileName);
    if (file.error == LoadError::Open && file.systemError == ENOENT) {
        return existing;
    }
    if (file.error != LoadError::None) {
        printError(loadFailureLine(definitionsFileName, file));
        existing.readable = false;
        return existing;
    }
    existing.found = true;
    existing.text.assign(file.bytes.begin(), file.bytes.end());
    // The file is read once: from a pipe there would be nothing the second
    // time. What it includes is opened as the lister opens it.
    std::string messages;
    DefinitionsContext context{existing.names, messages, [&file](const std::string& path) {
                                   return path == definitionsFileName ? file : loadFile(path.c_str());
                               }};
    loadDefinitions(definitionsFileName, context);
    printError(messages);
    return existing;
}

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// GAMEDEFS with the guessed lines in front of it, as guessdefs prints them,
// written in its place; a GAMEDEFS that gives every action the rooms call
// stays as it is. What was done is said on standard output.
int updateDefinitions(const Guess& guess, const ExistingDefinitions& existing)
{
    if (existing.found && guess.codes.empty()) {
        return printOnStandardOutput("GAMEDEFS gives every action the rooms call: left as it was\n") ? exitSuccess
                                                                                                     : exitFailure;
    }
    const std::string guessed = guessedDefinitions(guess);
    if (int error = writeFile(definitionsFileName, {bytesOf(guessed), bytesOf(existing.text)}); error != 0) {
        reportSystemError(definitionsFileName, error);
        return exitFailure;
    }
    const std::string done = std::string(existing.found ? "GAMEDEFS updated, " : "GAMEDEFS written, ") +
                             guessSummary(guess) + "\n";
    return printOnStandardOutput(done) ? exitSuccess : exitFailure;
}

}  // namespace

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, guessdefsInfo)) {
        return *status;
    }
    const bool update = argc > 1 && argv[1] == updateOption;
    const int firstRoom = update ? 2 : 1;
    if (argc <= firstRoom) {
        printError("usage: guessdefs [--update] roomfile...\n");
        return exitFailure;
    }
    if (standardOutputIs(definitionsFileName)) {
        printError(outputIsDefinitions);
        return exitFailure;
    }
    const ExistingDefinitions existing = existingDefinitions();
    if (!existing.readable) {
        return exitFailure;
    }

    std::vector<LoadedFile> loaded;
    std::vector<std::string> names;
    for (int arg = firstRoom; arg < argc; ++arg) {
        LoadedFile file = loadFile(argv[arg]);
        if (file.error != LoadError::None) {
            if (file.error != LoadError::Memory) {
                printError(loadFailureLine(argv[arg], file));
            }
            continue;
        }
        loaded.push_back(std::move(file));
        names.emplace_back(argv[arg]);
    }
    if (loaded.empty()) {
        printError("guessdefs: no room could be read, so there is nothing to guess from\n");
        return exitFailure;
    }
    std::vector<RoomFile> rooms;
    for (size_t room = 0; room < loaded.size(); ++room) {
        rooms.push_back({names[room], loaded[room].bytes});
    }

    const Guess guess = guessSignatures(rooms, existing.names);
    for (size_t room = 0; room < guess.roomNames.size(); ++room) {
        if (!guess.roomDamage[room].empty()) {
            printError(guess.roomNames[room] + ": " + guess.roomDamage[room] + "\n");
        }
    }
    if (update) {
        return updateDefinitions(guess, existing);
    }
    return printOnStandardOutput(definitionsWithGuess(guess, existing.text)) ? exitSuccess : exitFailure;
}
