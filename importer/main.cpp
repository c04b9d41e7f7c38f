// vgmtosnd [--no-loop | --loop-from-start] vgmfile soundfile
//
// Turns a VGM file for the SN76489 into one sound resource of the game.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "common/platform.h"
#include "common/report.h"
#include "importer/help.h"
#include "importer/mistaken_files.h"
#include "importer/vgm_import.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

constexpr char usage[] = "usage: vgmtosnd [--no-loop | --loop-from-start] vgmfile soundfile\n";

struct Arguments {
    LoopChoice loop = LoopChoice::AsTheFileSays;
    std::vector<const char*> files;
};

// The options may stand anywhere; anything else is a file name.
std::optional<Arguments> readArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        LoopChoice choice = LoopChoice::AsTheFileSays;
        if (argument == "--no-loop") {
            choice = LoopChoice::NoLoop;
        } else if (argument == "--loop-from-start") {
            choice = LoopChoice::FromStart;
        } else {
            arguments.files.push_back(argv[i]);
            continue;
        }
        if (arguments.loop != LoopChoice::AsTheFileSays && arguments.loop != choice) {
            return std::nullopt;  // both loop options
        }
        arguments.loop = choice;
    }
    if (arguments.files.size() != 2) {
        return std::nullopt;
    }
    return arguments;
}

// Whether `soundPath` names the VGM file itself, by whatever spelling or
// link. A soundfile that does not exist yet is never the VGM file.
bool isTheVgmFile(const char* vgmPath, const char* soundPath)
{
    std::error_code ignored;
    return std::filesystem::equivalent(vgmPath, soundPath, ignored);
}

}  // namespace

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, vgmtosndInfo)) {
        return *status;
    }
    std::optional<Arguments> arguments = readArguments(argc, argv);
    if (!arguments) {
        std::fputs(usage, stderr);
        return exitFailure;
    }
    const char* vgmPath = arguments->files[0];
    const char* soundPath = arguments->files[1];
    // What the soundfile's name holds is looked at once; a name that holds
    // nothing yet cannot be the VGM file, and needs no more looks.
    ExistingFile target = inspectExistingFile(soundPath, soundInspectBytes);
    if (target.kind != ExistingKind::None && isTheVgmFile(vgmPath, soundPath)) {
        std::fprintf(stderr, "%s: the same file as the VGM file %s; not overwritten\n", soundPath, vgmPath);
        return exitFailure;
    }

    LoadedFile vgm = loadFile(vgmPath);
    if (!loadedOrReported(vgm, vgmPath)) {
        return exitFailure;
    }
    if (target.systemError != 0) {
        reportSystemError(soundPath, target.systemError);
        return exitFailure;
    }
    if (isPlainlyNoSound(target)) {
        printError(soundNotOverwrittenLine(soundPath));
        return exitFailure;
    }

    ImportedSound sound = importVgm(vgm.bytes, arguments->loop);
    if (!sound.error.empty()) {
        if (isShapedAsSound(vgm.bytes)) {
            printError(soundGivenAsVgmLine(vgmPath));
        } else {
            printError(std::string(vgmPath) + ": " + sound.error + "\n");
        }
        return exitFailure;
    }
    for (const std::string& note : sound.notes) {
        printError(std::string(vgmPath) + ": " + note + "\n");
    }
    int writeError = writeFile(soundPath, {sound.file});
    if (writeError != 0) {
        reportSystemError(soundPath, writeError);
        return exitFailure;
    }
    return exitSuccess;
}
