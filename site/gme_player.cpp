#include "site/gme_player.h"

#include <gme/gme.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct EmuDeleter {
    void operator()(Music_Emu* emu) const { gme_delete(emu); }
};

constexpr int stereo = 2;
// Frames handed to the player at a time.
constexpr uint32_t chunkFrames = 4096;

}  // namespace

VgmPlayback playVgm(std::span<const uint8_t> vgm, uint32_t frames)
{
    VgmPlayback playback;
    Music_Emu* opened = nullptr;
    if (gme_err_t error = gme_open_data(vgm.data(), static_cast<long>(vgm.size()), &opened, wavSampleRate)) {
        playback.error = error;
        return playback;
    }
    std::unique_ptr<Music_Emu, EmuDeleter> emu(opened);
    // The WAV's length is decided here, so neither a fade at the length the
    // player works out nor a cut at a stretch of silence may shorten it.
    gme_set_autoload_playback_limit(emu.get(), 0);
    gme_ignore_silence(emu.get(), 1);
    if (gme_err_t error = gme_start_track(emu.get(), 0)) {
        playback.error = error;
        return playback;
    }
    playback.mono.reserve(frames);
    std::vector<short> chunk(size_t{chunkFrames} * stereo);
    for (uint32_t done = 0; done < frames;) {
        const uint32_t count = std::min(chunkFrames, frames - done);
        if (gme_err_t error = gme_play(emu.get(), static_cast<int>(count * stereo), chunk.data())) {
            playback.error = error;
            playback.mono.clear();
            return playback;
        }
        for (uint32_t frame = 0; frame < count; ++frame) {
            const int left = chunk[size_t{frame} * stereo];
            const int right = chunk[size_t{frame} * stereo + 1];
            playback.mono.push_back(static_cast<int16_t>((left + right) / 2));
        }
        done += count;
    }
    return playback;
}
