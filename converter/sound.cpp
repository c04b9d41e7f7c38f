/*
 * Turns the events of a sound resource into VGM commands in one pass. Each event's PSG bytes go
 * through the PsgWriter, which may drop some, and its duration goes through one TickClock, whose
 * remainder must live for the whole sound. Waits go through one helper, so the sample total and
 * the commands stay in step.
 */
#include "converter/sound.h"

#include <utility>

#include "common/byte_reader.h"

namespace {

void writePsgCommands(PsgWriter& psg, std::vector<uint8_t>& commands, uint8_t psgByte)
{
    PsgBytes out = writePsgByte(psg, psgByte);
    for (size_t i = 0; i < out.count; ++i) {
        commands.push_back(vgmWritePsg);
        commands.push_back(out.bytes[i]);
    }
}

void wait(DecodedSound& sound, uint32_t samples)
{
    sound.totalSamples += samples;
    emitWait(sound.commands, samples);
}

}  // namespace

void emitWait(std::vector<uint8_t>& commands, uint32_t samples)
{
    // 70000 samples become waits of 65535 and 4465; 0 samples append nothing.
    while (samples != 0) {
        uint32_t part = samples <= vgmLongestWait ? samples : vgmLongestWait;
        commands.push_back(vgmWait);
        commands.push_back(static_cast<uint8_t>(part));
        commands.push_back(static_cast<uint8_t>(part >> 8));
        samples -= part;
    }
}

DecodedSound decodeSound(std::span<const uint8_t> file, std::vector<uint8_t> commandBuffer,
                         std::string& console)
{
    DecodedSound sound;
    sound.commands = std::move(commandBuffer);
    sound.commands.clear();
    PsgWriter psg;
    resetPsgWriter(psg);
    TickClock clock;

    ByteReader events{file};
    events.skip(soundLengthFieldSize);
    // Bytes after a stop or loop byte are ignored.
    while (!events.atEnd() && sound.end == SoundEnd::Unterminated) {
        uint8_t count = events.u8();
        for (int i = 0; i < count; ++i) {
            uint8_t psgByte = events.u8();
            if (events.ranOut) {
                // Leaves only the inner loop; the check after the duration byte ends the outer
                // one.
                break;
            }
            writePsgCommands(psg, sound.commands, psgByte);
        }
        uint8_t duration = events.u8();
        if (events.ranOut) {
            break;  // the file ends inside the event: the data ends here
        }
        switch (duration) {
        case stopDuration:
            sound.end = SoundEnd::Stop;
            break;
        case loopDuration:
            sound.end = SoundEnd::Loop;
            break;
        default:
            // One tick is 2422 samples and 658/3125 over, so of five one-tick waits the fifth gets
            // 2423.
            wait(sound, samplesFor(clock, duration));
            break;
        }
    }

    // One more tick, taking up the carried fraction, however the data ended.
    wait(sound, samplesFor(clock, 1));
    sound.commands.push_back(vgmEnd);
    // Tested after the closing tick, which counts towards the limit too.
    sound.tooLong = sound.totalSamples > vgmMostSamples;
    if (sound.end == SoundEnd::Unterminated) {
        console += unterminatedWarning;
    }
    return sound;
}
