// Diskpeeler imagefile: splits a disk image of the game into WORDS.BIN and
// the RM.n, PIC.n, SND.n and VIEW.n resource files in the current directory.

#include <cstdio>
#include <optional>

#include "common/file_io.h"
#include "common/platform.h"
#include "extractor/extract.h"
#include "extractor/help.h"
#include "extractor/load_report.h"

int main(int argc, char** argv)
{
    occupyClosedStandardStreams();
    if (std::optional<int> status = answerInfoRequest(argc, argv, diskpeelerInfo)) {
        return *status;
    }
    if (argc < 2) {
        std::fputs("usage: Diskpeeler imagefile\n", stderr);
        return 1;
    }
    const char* imagePath = argv[1];
    LoadedFile file = loadFile(imagePath);
    if (file.error != LoadError::None) {
        std::fputs(loadErrorLine(imagePath, file).c_str(), stderr);
        return 1;
    }
    // The interrupts are held for the whole extraction, and each file is
    // whole before one that arrived takes effect.
    const InterruptHold hold = holdInterrupts();
    FileSink disk{[&hold](const std::string& name, std::initializer_list<std::span<const uint8_t>> parts) {
        return writeFileInHold(hold, name.c_str(), parts);
    }};
    ExtractResult result = extractImage(imagePath, DiskImage{file.bytes}, disk);
    releaseInterrupts(hold);
    std::fputs(result.messages.c_str(), stderr);
    return exitStatus(result.outcome);
}
