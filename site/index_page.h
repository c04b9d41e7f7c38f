#pragma once
// The site's front page: the image, what Diskpeeler and scriptlist say
// about it, its map sector by sector, and tables of its rooms, sounds, pictures and views.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "extractor/disk_files.h"
#include "packer/disk_sectors.h"
#include "site/game_tag.h"
#include "site/guessed_signatures.h"
#include "site/rooms.h"
#include "site/sounds.h"

struct SoundOnSite {
    SiteSound sound;
    bool hasWav = false;    // a WAV was played for the browser
    bool playsInPage = false;  // no WAV was asked for: the index's own player plays its VGM file
    std::string playError;  // why not, when a player was there but failed
};

struct IndexFacts {
    std::string_view imageName;      // the image's file name, without its folders
    const DiskContents& disk;
    const DiskSectors& sectors;      // the image's map, sector by sector
    std::span<const RoomOnSite> rooms;
    std::span<const SoundOnSite> sounds;
    size_t wordEntries = 0;          // WORDS.BIN's entries
    std::string_view listerMessages; // what scriptlist says about GAMEDEFS, WORDS.BIN and the rooms
    std::string_view converterMessages;  // what sndtovgm says about GD3.inf and sounds too long
    const GuessedSignatures* guessed = nullptr;  // the signatures guessed for the listings, when some were
    std::string_view comparedWith;   // the older image's file name, when the site has its differences
    std::span<const GameTagLine> tag;  // what GD3.inf says of the game, heading the page
};

std::string indexPageHtml(const IndexFacts& facts);
