// diskdiff [--brief] [--moves] [--bytes] [--color[=WHEN]] oldimage newimage
//
// What differs between two disk images, resource by resource.

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/file_io.h"
#include "common/game_files.h"
#include "common/platform.h"
#include "common/report.h"
#include "common/standard_output.h"
#include "differ/arguments.h"
#include "differ/disk_diff.h"
#include "differ/help.h"
#include "extractor/load_report.h"
#include "lister/definitions/definitions.h"

namespace {

// As diff and cmp: the same, different, trouble.
constexpr int exitSame = 0;
constexpr int exitDiffer = 1;
constexpr int exitTrouble = 2;

// GAMEDEFS as the run takes it: none when it is not there, which has the
// rooms' signatures guessed; none and a message when it is there but
// cannot be read, which is trouble: the user asked for its names, and a
// guess in their place would list the rooms otherwise.
struct Definitions {
    bool found = false;
    bool unreadable = false;
    NameTables names;
};

Definitions readDefinitions()
{
    Definitions read;
    clearNameTables(read.names);
    LoadedFile file = loadFile(definitionsFileName);
    if (file.error == LoadError::Open && file.systemError == ENOENT) {
        return read;
    }
    if (file.error != LoadError::None) {
        printError(loadFailureLine(definitionsFileName, file));
        read.unreadable = true;
        return read;
    }
    read.found = true;
    // Read once, as it may be a pipe; what it includes is opened as the
    // lister opens it.
    std::string messages;
    DefinitionsContext context{read.names, messages, [&file](const std::string& path) {
                                   return path == definitionsFileName ? file : loadFile(path.c_str());
                               }};
    loadDefinitions(definitionsFileName, context);
    printError(messages);
    return read;
}

std::optional<LoadedFile> loadImage(const std::string& path)
{
    LoadedFile image = loadFile(path.c_str());
    if (image.error != LoadError::None) {
        printError(loadErrorLine(path, image));
        return std::nullopt;
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, diskdiffInfo)) {
        return *status;
    }
    ParsedDiffArguments parsed = parseDiffArguments(argc, argv);
    if (!parsed.arguments) {
        printError(parsed.error);
        return exitTrouble;
    }
    const DiffArguments& arguments = *parsed.arguments;

    const Definitions definitions = readDefinitions();
    if (definitions.unreadable) {
        return exitTrouble;
    }
    std::optional<LoadedFile> oldImage = loadImage(arguments.oldPath);
    std::optional<LoadedFile> newImage = loadImage(arguments.newPath);
    if (!oldImage || !newImage) {
        return exitTrouble;
    }

    DiffOptions options;
    options.brief = arguments.brief;
    options.moves = arguments.moves;
    options.bytes = arguments.bytes;
    if (useColor(arguments.color, standardOutputIsTerminal(), std::getenv("TERM"))) {
        options.palette = terminalColors;
    }
    const DiffResult result = diffImages({{arguments.oldPath, oldImage->bytes},
                                          {arguments.newPath, newImage->bytes},
                                          definitions.found ? &definitions.names : nullptr,
                                          options});
    printError(result.messages);
    if (result.verdict == DiffVerdict::Trouble) {
        return exitTrouble;
    }
    if (!printOnStandardOutput(result.report)) {
        return exitTrouble;
    }
    return result.verdict == DiffVerdict::Same ? exitSame : exitDiffer;
}
