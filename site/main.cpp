// disk2html [--wav] [--compare oldimage] imagefile outdir: the whole disk
// as a static site in outdir, with names from GAMEDEFS and sound titles
// from GD3.inf in the current directory, as scriptlist and sndtovgm take
// them, with an older image, a page of what differs from it, and with
// --wav, each sound played by libgme into a WAV file.

#include <cerrno>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/game_files.h"
#include "common/platform.h"
#include "common/report.h"
#include "converter/gd3.h"
#include "extractor/load_report.h"
#include "lister/definitions/definitions.h"
#include "lister/names.h"
#include "site/help.h"
#include "site/layout.h"
#include "site/out_folder.h"
#include "site/site.h"
#ifdef DISK2HTML_GME
#include "site/gme_player.h"
#endif

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

constexpr char usage[] = "usage: disk2html [--wav] [--compare oldimage] imagefile outdir\n";
constexpr std::string_view compareOption = "--compare";
constexpr std::string_view wavOption = "--wav";

struct Arguments {
    std::optional<std::string> oldImage;
    bool wav = false;
    std::vector<std::string> operands;
};

// The options may stand anywhere; --compare takes the next argument as its
// value. Operands after the first two are ignored.
std::optional<Arguments> readArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == wavOption) {
            arguments.wav = true;
        } else if (argv[i] != compareOption) {
            arguments.operands.emplace_back(argv[i]);
        } else if (i + 1 < argc && !arguments.oldImage) {
            arguments.oldImage = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (arguments.operands.size() < 2) {
        return std::nullopt;
    }
    return arguments;
}

// The WAV files' player, libgme, when this build has it.
VgmPlayer wavPlayer()
{
#ifdef DISK2HTML_GME
    return playVgm;
#else
    return {};
#endif
}

constexpr char noWavPlayer[] =
    "disk2html: --wav needs libgme, and this disk2html was built without it; leave --wav out, and the "
    "pages play the sounds themselves\n";

}  // namespace

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, disk2htmlInfo)) {
        return *status;
    }
    const std::optional<Arguments> arguments = readArguments(argc, argv);
    if (!arguments) {
        printError(usage);
        return exitFailure;
    }
    // Asked for WAV files it cannot make, it makes nothing: a site without
    // them would look like a success.
    const VgmPlayer play = arguments->wav ? wavPlayer() : VgmPlayer{};
    if (arguments->wav && !play) {
        printError(noWavPlayer);
        return exitFailure;
    }
    const std::string& imagePath = arguments->operands[0];
    OutFolderCheck out = checkOutFolder(arguments->operands[1]);
    if (!out.usable) {
        printError(out.message);
        return exitFailure;
    }

    // The actions GAMEDEFS gives no signature for (every action, without a
    // GAMEDEFS) are guessed, unless it is there and cannot be read.
    NameTables names;
    clearNameTables(names);
    std::string definitionMessages;
    std::optional<LoadError> gamedefsError;
    int gamedefsSystemError = 0;
    std::string gamedefs;
    DefinitionsContext definitions{names, definitionMessages, [&](const std::string& path) {
                                       LoadedFile file = loadFile(path.c_str());
                                       if (path == definitionsFileName && !gamedefsError) {
                                           gamedefsError = file.error;
                                           gamedefsSystemError = file.systemError;
                                           gamedefs.assign(file.bytes.begin(), file.bytes.end());
                                       }
                                       return file;
                                   }};
    loadDefinitions(definitionsFileName, definitions);
    printError(definitionMessages);
    const bool gamedefsMissing = gamedefsError == LoadError::Open && gamedefsSystemError == ENOENT;
    const bool guess = gamedefsMissing || gamedefsError == LoadError::None;

    LoadedFile image = loadFile(imagePath.c_str());
    if (image.error != LoadError::None) {
        printError(loadErrorLine(imagePath, image));
        return exitFailure;
    }
    LoadedFile oldImage;
    if (arguments->oldImage) {
        oldImage = loadFile(arguments->oldImage->c_str());
        if (oldImage.error != LoadError::None) {
            printError(loadErrorLine(*arguments->oldImage, oldImage));
            return exitFailure;
        }
    }
    // GD3.inf is optional, as for sndtovgm: without it no sound is tagged.
    LoadedFile gd3Info = loadFile(gd3InfoFileName);
    std::optional<std::span<const uint8_t>> gd3Bytes;
    if (gd3Info.error == LoadError::None) {
        gd3Bytes = gd3Info.bytes;
    }

    std::string failedPath;
    if (int error = prepareOutFolder(out.folder, failedPath); error != 0) {
        printError(systemErrorLine(failedPath, error));
        return exitFailure;
    }
    std::vector<std::string> written;
    SiteSink sink{[&](const std::string& path, std::string_view bytes) {
        written.push_back(path);
        return writeSiteFile(out.folder, path, bytes);
    }};
    std::optional<SiteInputs::OlderImage> compareWith;
    if (arguments->oldImage) {
        compareWith = SiteInputs::OlderImage{*arguments->oldImage, oldImage.bytes};
    }
    SiteResult site =
        buildSite({imagePath, image.bytes, names, definitionMessages, gd3Bytes, play, guess, gamedefsMissing,
                   gamedefs, compareWith},
                  sink);
    printError(site.messages);
    int status =
        site.diskComplete && site.everySoundConverted && site.comparisonComplete ? exitSuccess : exitFailure;
    if (site.writeError != 0) {
        printError(systemErrorLine((out.folder.path / site.failedPath).string(), site.writeError));
        status = exitFailure;
    }
    if (int error = markOutFolder(out.folder, written); error != 0) {
        printError(systemErrorLine((out.folder.path / siteMarker).string(), error));
        status = exitFailure;
    }
    return status;
}
