// scriptasm listingfile roomfile: reads a listing in the form scriptlist
// prints, with WORDS.BIN and the optional GAMEDEFS from the current
// directory, and writes the room it lists.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "assembler/assemble.h"
#include "assembler/help.h"
#include "common/file_io.h"
#include "common/game_files.h"
#include "common/platform.h"
#include "common/report.h"
#include "lister/definitions/definitions.h"
#include "lister/names.h"
#include "lister/words.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

// Whether `roomPath` names the listing itself, by whatever spelling or
// link. A room file that does not exist yet is never the listing.
bool isTheListing(const std::string& listingPath, const std::string& roomPath)
{
    std::error_code ignored;
    return std::filesystem::equivalent(listingPath, roomPath, ignored);
}

}  // namespace

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, scriptasmInfo)) {
        return *status;
    }
    if (argc < 3) {
        printError("usage: scriptasm listingfile roomfile\n");
        return exitFailure;
    }
    const std::string listingPath = argv[1];
    const std::string roomPath = argv[2];
    if (isTheListing(listingPath, roomPath)) {
        printError(roomPath + ": the same file as the listing " + listingPath + "; not overwritten\n");
        return exitFailure;
    }

    NameTables names;
    clearNameTables(names);
    std::string definitionErrors;
    DefinitionsContext definitions{names, definitionErrors,
                                   [](const std::string& path) { return loadFile(path.c_str()); }};
    loadDefinitions(definitionsFileName, definitions);
    printError(definitionErrors);

    LoadedFile wordsFile = loadFile(wordsFileName);
    if (!loadedOrReported(wordsFile, wordsFileName)) {
        return exitFailure;
    }
    std::string wordProblems;
    WordTable words = loadWords(wordsFile.bytes, wordProblems);
    printError(wordProblems);

    LoadedFile listingFile = loadFile(listingPath.c_str());
    if (!loadedOrReported(listingFile, listingPath)) {
        return exitFailure;
    }
    // The room the listing was made from, when roomfile is it: the copies
    // of a shared sequence are held against it. Only a regular file is
    // read, so a pipe or device to be written is never read from.
    std::error_code ignored;
    LoadedFile previousRoom;
    if (std::filesystem::is_regular_file(roomPath, ignored)) {
        previousRoom = loadFile(roomPath.c_str());
    }
    const std::span<const uint8_t> previous =
        previousRoom.error == LoadError::None ? std::span<const uint8_t>(previousRoom.bytes) : std::span<const uint8_t>{};
    AssembledRoom assembled = assembleListing(listingFile.bytes, listingTables(names, words), previous);
    printError(warningReport(listingPath, assembled));
    if (!assembled.errors.empty()) {
        printError(errorReport(listingPath, assembled));
        return exitFailure;
    }
    if (int error = writeFile(roomPath.c_str(), {assembled.room})) {
        reportSystemError(roomPath, error);
        return exitFailure;
    }
    return exitSuccess;
}
