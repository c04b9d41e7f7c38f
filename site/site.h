#pragma once
// disk2html's core: a disk image made into a static site, in memory. The
// files of the site go to a SiteSink one by one as they are made; the
// program writes them under the output folder, tests keep them in memory.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lister/names.h"
#include "site/wav.h"

struct SiteSink {
    // Writes the file `path` (relative to the site's top, "/" between
    // folders). Returns 0, or the errno of the failure.
    std::function<int(const std::string& path, std::string_view bytes)> write;
};

struct SiteInputs {
    std::string imageName;                           // the path given, for messages; the pages show its file name
    std::span<uint8_t> image;                        // the dictionary is restored in place
    const NameTables& names;                         // from GAMEDEFS, as scriptlist reads it
    std::string_view definitionMessages;             // what reading GAMEDEFS said
    std::optional<std::span<const uint8_t>> gd3Info; // GD3.inf's bytes, when it could be read
    VgmPlayer play;                                  // empty: no WAV files; the index plays the VGM files itself
    // The signatures of the actions the rooms call and `names` does not
    // give are guessed from the rooms (guessdefs' core), the rooms listed
    // with them, and the guess written as GAMEDEFS.guessed, followed by
    // `gamedefs`: what guessdefs prints. main asks for it unless GAMEDEFS
    // is there but cannot be read, as a guess saved over it would lose
    // every name it gave.
    bool guessSignatures = false;
    bool gamedefsMissing = false;  // there is no GAMEDEFS at all
    std::string_view gamedefs;     // its bytes, as read
    // An older image to compare the disk with, as diskdiff does, in
    // compare.html; its dictionary is restored in place too.
    struct OlderImage {
        std::string name;  // the path given
        std::span<uint8_t> bytes;
    };
    std::optional<OlderImage> compareWith;
};

struct SiteResult {
    bool diskComplete = false;  // Diskpeeler would report no damage
    // sndtovgm would make a VGM file of every sound: none is too long for
    // a VGM header.
    bool everySoundConverted = true;
    // For standard error: Diskpeeler's lines, then scriptlist's about
    // WORDS.BIN and the rooms.
    std::string messages;
    // With an older image: it was read whole and compared.
    bool comparisonComplete = true;
    // The first file the sink could not write, and its errno; the site
    // stops there.
    std::string failedPath;
    int writeError = 0;
};

SiteResult buildSite(const SiteInputs& inputs, const SiteSink& sink);
