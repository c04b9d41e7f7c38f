#pragma once
// Plays VGM files with libgme, the player library, for the site's WAV files.

#include <cstdint>
#include <span>

#include "site/wav.h"

// Plays the first `frames` samples of `vgm` at 44,100 Hz and mixes the
// player's two channels into one.
VgmPlayback playVgm(std::span<const uint8_t> vgm, uint32_t frames);
