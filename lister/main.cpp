// scriptlist roomfile: prints the Idle and Input scripts of a room resource,
// naming words from WORDS.BIN and variables, objects and actions from the
// optional GAMEDEFS, both in the current directory.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "common/game_files.h"
#include "common/platform.h"
#include "common/report.h"
#include "common/standard_output.h"
#include "lister/definitions/definitions.h"
#include "lister/help.h"
#include "lister/listing_out.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, scriptlistInfo)) {
        return *status;
    }
    if (argc < 2) {
        printError("usage: scriptlist roomfile\n");
        return 1;
    }
    const std::string roomPath = argv[1];

    NameTables names;
    clearNameTables(names);
    std::string definitionErrors;
    DefinitionsContext definitions{names, definitionErrors,
                                   [](const std::string& path) { return loadFile(path.c_str()); }};
    loadDefinitions(definitionsFileName, definitions);
    printError(definitionErrors);

    LoadedFile wordsFile = loadFile(wordsFileName);
    if (!loadedOrReported(wordsFile, wordsFileName)) {
        return 1;
    }
    std::string wordProblems;
    WordTable words = loadWords(wordsFile.bytes, wordProblems);
    printError(wordProblems);

    LoadedFile roomFile = loadFile(roomPath.c_str());
    if (!loadedOrReported(roomFile, roomPath)) {
        return 1;
    }
    LoadedRoom room = loadRoom(roomFile.bytes);
    if (!room.damage.empty()) {
        printError(roomPath + ": " + room.damage + "\n");
    }

    // The listing goes out as it is made, one buffer at a time.
    int outputError = 0;
    ListingOut out;
    out.flush = [&outputError](std::string_view text) {
        outputError = writeStandardOutput(text);
        return outputError == 0;
    };
    listRoom(room.areas, words, names, out);
    if (finishListing(out)) {
        outputError = flushStandardOutput();
    }
    if (outputError != 0) {
        reportStandardOutputFailure(outputError);
        return 1;
    }
    return 0;
}
