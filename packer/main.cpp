// Diskpacker [--dry-run] [--compact] [--overwrite-data] [--free-sectors FIRST-LAST]... imagefile newimage
// Diskpacker --map imagefile
//
// Puts the files of the current directory that differ from the image's
// back into a copy of the image, written whole as newimage; or prints
// what each sector of the image holds.

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "common/file_io.h"
#include "common/platform.h"
#include "common/report.h"
#include "common/standard_output.h"
#include "extractor/load_report.h"
#include "packer/arguments.h"
#include "packer/disk_map.h"
#include "packer/help.h"
#include "packer/pack.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

// Whether `newImagePath` names the image itself, by whatever spelling or
// link. A name that does not exist yet is never the image.
bool isTheImage(const std::string& imagePath, const std::string& newImagePath)
{
    std::error_code ignored;
    return std::filesystem::equivalent(imagePath, newImagePath, ignored);
}

// The files of the current directory that Diskpeeler's names match. A name
// that is not there is no error; one that cannot be read is.
std::optional<FolderFiles> readFolder()
{
    FolderFiles folder;
    bool readAll = true;
    for (const std::string& name : packedFileNames()) {
        LoadedFile file = loadFile(name.c_str());
        if (file.error == LoadError::Open && file.systemError == ENOENT) {
            continue;
        }
        if (file.error != LoadError::None) {
            std::fputs(loadFailureLine(name, file).c_str(), stderr);
            readAll = false;
            continue;
        }
        folder[name] = std::move(file.bytes);
    }
    if (!readAll) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, diskpackerInfo)) {
        return *status;
    }
    ParsedArguments parsed = parseArguments(argc, argv);
    if (!parsed.arguments) {
        std::fputs(parsed.error.c_str(), stderr);
        return exitFailure;
    }
    const PackerArguments& arguments = *parsed.arguments;
    const std::string& imagePath = arguments.imagePath;
    const std::string& newImagePath = arguments.newImagePath;
    if (!arguments.map && isTheImage(imagePath, newImagePath)) {
        std::fprintf(stderr, "%s: the same file as the image %s; not overwritten\n", newImagePath.c_str(),
                     imagePath.c_str());
        return exitFailure;
    }
    LoadedFile image = loadFile(imagePath.c_str());
    if (image.error != LoadError::None) {
        std::fputs(loadErrorLine(imagePath, image).c_str(), stderr);
        return exitFailure;
    }
    if (arguments.map) {
        MapResult map = mapImage(imagePath, image.bytes);
        std::fputs(map.errors.c_str(), stderr);
        return map.read && printOnStandardOutput(map.text) ? exitSuccess : exitFailure;
    }
    std::optional<FolderFiles> folder = readFolder();
    if (!folder) {
        return exitFailure;
    }

    PackResult result = packImage(imagePath, newImagePath, image.bytes, *folder, arguments.freeSectors,
                                  {arguments.overwriteData, arguments.compact});
    std::fputs(result.errors.c_str(), stderr);
    // The plan is printed before the image is written, so that a plan that
    // cannot be told leaves no image behind.
    if (!result.packed || !printOnStandardOutput(result.plan)) {
        return exitFailure;
    }
    if (arguments.dryRun) {
        return exitSuccess;
    }
    if (int error = writeFile(newImagePath.c_str(), {result.image}); error != 0) {
        reportSystemError(newImagePath, error);
        return exitFailure;
    }
    return exitSuccess;
}
