// Reads arbitrary bytes as a VGM file, plain or gzipped. Either it is
// refused with one line and no sound, or the sound is well formed: its
// length field counts the bytes after it, and its events run exactly to
// the end, each duration 1..254 but the last, which is the stop or loop
// byte. And a sound made this way comes back unchanged through its own
// VGM file, as sndtovgm writes it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "converter/sound.h"
#include "converter/vgm.h"
#include "importer/vgm_import.h"

namespace {

void checkEvents(const std::vector<uint8_t>& sound)
{
    if (sound.size() < soundLengthFieldSize || sound[0] + (size_t{sound[1]} << 8) != sound.size() - 2) {
        std::abort();
    }
    size_t at = soundLengthFieldSize;
    for (;;) {
        if (at >= sound.size()) {
            std::abort();
        }
        at += 1 + sound[at];  // the count and the PSG bytes
        if (at >= sound.size()) {
            std::abort();
        }
        uint8_t duration = sound[at++];
        if (duration == stopDuration || duration == loopDuration) {
            break;
        }
    }
    if (at != sound.size()) {
        std::abort();
    }
}

std::vector<uint8_t> vgmOf(const std::vector<uint8_t>& sound)
{
    std::string console;
    DecodedSound decoded = decodeSound(sound, {}, console);
    VgmHeader header = buildVgmHeader(static_cast<uint32_t>(decoded.commands.size()), 0,
                                      static_cast<uint32_t>(decoded.totalSamples), decoded.end);
    std::vector<uint8_t> vgm(header.begin(), header.end());
    vgm.insert(vgm.end(), decoded.commands.begin(), decoded.commands.end());
    return vgm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportedSound imported = importVgm(std::span<const uint8_t>(data, size), LoopChoice::FromStart);
    if (!imported.error.empty()) {
        if (!imported.file.empty() || imported.error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    checkEvents(imported.file);
    ImportedSound again = importVgm(vgmOf(imported.file), LoopChoice::AsTheFileSays);
    if (!again.error.empty() || again.file != imported.file) {
        std::abort();
    }
    return 0;
}
