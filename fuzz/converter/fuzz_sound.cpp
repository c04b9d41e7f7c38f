// Decodes arbitrary bytes as a sound resource and checks that the command
// stream it makes is well formed: PSG writes and waits of 1..65535 samples
// adding up to totalSamples, then one end command; and that the sound is
// marked too long exactly when those samples outgrow a VGM header.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "converter/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string console;
    DecodedSound sound = decodeSound(std::span<const uint8_t>(data, size), {}, console);

    const std::vector<uint8_t>& commands = sound.commands;
    uint64_t samples = 0;
    size_t at = 0;
    while (at < commands.size() && commands[at] != vgmEnd) {
        if (commands[at] == vgmWritePsg && at + 2 <= commands.size()) {
            at += 2;
        } else if (commands[at] == vgmWait && at + 3 <= commands.size()) {
            uint32_t wait = commands[at + 1] | commands[at + 2] << 8;
            if (wait == 0) {
                std::abort();
            }
            samples += wait;
            at += 3;
        } else {
            std::abort();
        }
    }
    if (at + 1 != commands.size() || samples != sound.totalSamples) {
        std::abort();
    }
    if (sound.tooLong != (samples > vgmMostSamples)) {
        std::abort();
    }
    if ((sound.end == SoundEnd::Unterminated) != !console.empty()) {
        std::abort();
    }
    return 0;
}
