// sndtovgm soundfile vgmfile [title [title2]]
//
// Converts one sound resource into a VGM file for one SN76489, with a GD3
// tag when a title is given and GD3.inf can be read in the current directory.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/platform.h"
#include "common/report.h"
#include "common/standard_output.h"
#include "converter/gd3.h"
#include "converter/help.h"
#include "converter/mistaken_files.h"
#include "converter/sound.h"
#include "converter/title_arguments.h"
#include "converter/vgm.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

constexpr char usage[] = "usage: sndtovgm soundfile vgmfile [title [title2]]\n";
constexpr int firstTitleArgument = 3;

// GD3.inf's bytes, or nothing when it cannot be read; that is no error.
std::optional<std::span<const uint8_t>> gd3InfoText(const LoadedFile& info)
{
    if (info.error != LoadError::None) {
        return std::nullopt;
    }
    return std::span<const uint8_t>(info.bytes);
}

// A sound whose samples a VGM header cannot count gets no file at all: a
// wrapped count would make players stop it early or loop it wrong.
std::string tooLongLine(const char* soundPath, uint64_t totalSamples)
{
    return std::string(soundPath) + ": the waits add up to " + std::to_string(totalSamples) +
           " samples, more than the " + std::to_string(vgmMostSamples) +
           " (about 27 hours) that a VGM file can count; no file written\n";
}

// Whether `vgmPath` names the sound file itself, by whatever spelling or
// link: the same file on the same device. A vgmfile that does not exist yet
// is never the sound file.
bool isTheSoundFile(const char* soundPath, const char* vgmPath)
{
    std::error_code ignored;
    return std::filesystem::equivalent(soundPath, vgmPath, ignored);
}

}  // namespace

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, sndtovgmInfo)) {
        return *status;
    }
    if (argc < 3) {
        std::fputs(usage, stderr);
        return exitFailure;
    }
    const char* soundPath = argv[1];
    const char* vgmPath = argv[2];
    std::vector<std::u16string> titles = titleArguments(argc, argv, firstTitleArgument);
    // What the vgmfile's name holds is looked at once; a name that holds
    // nothing yet cannot be the sound file, and needs no more looks.
    ExistingFile target = inspectExistingFile(vgmPath, std::size(vgmIdentifier));
    if (target.kind != ExistingKind::None && isTheSoundFile(soundPath, vgmPath)) {
        std::fprintf(stderr, "%s: the same file as the sound file %s; not overwritten\n", vgmPath, soundPath);
        return exitFailure;
    }

    // The sound is read first, though a failure to read it is told only
    // after what GD3.inf brings: a slip with the two files is refused
    // before anything else is said or written.
    LoadedFile sound = loadFile(soundPath);
    if (sound.error == LoadError::None && isVgmFileNotSound(sound.bytes)) {
        std::fputs(swappedArgumentsLine(soundPath).c_str(), stderr);
        return exitFailure;
    }
    if (target.systemError != 0) {
        reportSystemError(vgmPath, target.systemError);
        return exitFailure;
    }
    if (isPlainlyNoVgmFile(target)) {
        std::fputs(notOverwrittenLine(vgmPath).c_str(), stderr);
        return exitFailure;
    }

    LoadedFile info = loadFile(gd3InfoFileName);
    if (info.error == LoadError::TooLarge) {
        std::fputs(loadFailureLine(gd3InfoFileName, info).c_str(), stderr);
        return exitFailure;
    }
    std::string infoErrors;
    std::optional<Gd3Slots> slots = readGd3Info(gd3InfoText(info), titles, infoErrors);
    std::fputs(infoErrors.c_str(), stderr);
    std::vector<uint8_t> tag;
    if (slots) {
        tag = buildGd3Tag(*slots);
    }

    if (sound.error != LoadError::None) {
        std::fputs(loadFailureLine(soundPath, sound).c_str(), stderr);
        return exitFailure;
    }

    // A stream that outgrows the reserved buffer grows it; running out of
    // memory either way ends the run without a message.
    DecodedSound decoded;
    std::string console;
    try {
        std::vector<uint8_t> commandBuffer;
        commandBuffer.reserve(commandBufferSize);
        decoded = decodeSound(sound.bytes, std::move(commandBuffer), console);
    } catch (const std::bad_alloc&) {
        return exitFailure;
    }
    if (!printOnStandardOutput(console)) {
        return exitFailure;
    }
    if (decoded.tooLong) {
        std::fputs(tooLongLine(soundPath, decoded.totalSamples).c_str(), stderr);
        return exitFailure;
    }

    VgmHeader header = buildVgmHeader(static_cast<uint32_t>(decoded.commands.size()),
                                      static_cast<uint32_t>(tag.size()),
                                      static_cast<uint32_t>(decoded.totalSamples), decoded.end);
    int writeError = writeFile(vgmPath, {header, decoded.commands, tag});
    if (writeError != 0) {
        reportSystemError(vgmPath, writeError);
        return exitFailure;
    }
    return exitSuccess;
}
