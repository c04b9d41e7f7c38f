#pragma once
// The whole extractor on an image in memory: restore and write the
// dictionary as WORDS.BIN, then walk the resource directory.

#include <string>

#include "common/game_files.h"
#include "extractor/directory.h"
#include "extractor/file_sink.h"
#include "extractor/image.h"

struct ExtractResult {
    WalkOutcome outcome = WalkOutcome::Complete;
    std::string messages;  // lines for standard error
};

// Extracts every file from `image`, restoring its dictionary in place.
// `imageName` names the image in messages.
ExtractResult extractImage(const std::string& imageName, DiskImage image, const FileSink& sink);

// 0 for a complete run, 1 for anything else.
int exitStatus(WalkOutcome outcome);
