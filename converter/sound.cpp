#include "converter/sound.h"

#include <utility>

#include "common/byte_reader.h"

namespace {

// Writes the PSG bytes that matter. A data byte goes to the register latched
// last; when another byte was written in between, the latch goes out again
// first so that the chip sends the data where the resource meant it.
struct PsgWriter {
    PsgShadow shadow;
    uint8_t lastWritten = 0;
};

void writePsgByte(PsgWriter& psg, std::vector<uint8_t>& commands, uint8_t psgByte)
{
    if (!updatePsgShadow(psg.shadow, psgByte)) {
        return;
    }
    bool isData = (psgByte & psgLatchBit) == 0;
    if (isData && psg.lastWritten != psg.shadow.latch) {
        commands.push_back(vgmWritePsg);
        commands.push_back(psg.shadow.latch);
    }
    commands.push_back(vgmWritePsg);
    commands.push_back(psgByte);
    psg.lastWritten = psgByte;
}

// Turns ticks into whole samples, carrying the fraction to the next call so
// that the waits add up to exactly the ticks' time, rounded down.
struct TickClock {
    uint32_t remainder = 0;  // below tickSamplesDenominator
};

uint32_t samplesFor(TickClock& clock, uint8_t ticks)
{
    // At most 254 * 7569408 + 3124, well inside 32 bits.
    uint32_t scaled = ticks * tickSamplesNumerator + clock.remainder;
    clock.remainder = scaled % tickSamplesDenominator;
    return scaled / tickSamplesDenominator;
}

void wait(DecodedSound& sound, uint32_t samples)
{
    sound.totalSamples += samples;
    emitWait(sound.commands, samples);
}

}  // namespace

void resetPsgShadow(PsgShadow& shadow)
{
    shadow.latch = 0;
    shadow.slots.fill(psgSlotUnwritten);
}

bool updatePsgShadow(PsgShadow& shadow, uint8_t psgByte)
{
    size_t slot = 0;
    uint8_t value = 0;
    if ((psgByte & psgLatchBit) != 0) {
        shadow.latch = psgByte;
        slot = 2 * ((psgByte >> psgRegisterShift) & psgRegisterMask) + 1;
        value = psgByte & psgLatchValueMask;
    } else {
        slot = 2 * ((shadow.latch >> psgRegisterShift) & psgRegisterMask);
        value = psgByte & psgDataValueMask;
    }
    bool changed = shadow.slots[slot] != value;
    shadow.slots[slot] = value;
    return changed;
}

void emitWait(std::vector<uint8_t>& commands, uint32_t samples)
{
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
    resetPsgShadow(psg.shadow);
    TickClock clock;

    ByteReader events{file};
    events.skip(soundLengthFieldSize);
    while (!events.atEnd() && sound.end == SoundEnd::Unterminated) {
        uint8_t count = events.u8();
        for (int i = 0; i < count; ++i) {
            uint8_t psgByte = events.u8();
            if (events.ranOut) {
                break;
            }
            writePsgByte(psg, sound.commands, psgByte);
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
            wait(sound, samplesFor(clock, duration));
            break;
        }
    }

    // One more tick, taking up the carried fraction, however the data ended.
    wait(sound, samplesFor(clock, 1));
    sound.commands.push_back(vgmEnd);
    sound.tooLong = sound.totalSamples > vgmMostSamples;
    if (sound.end == SoundEnd::Unterminated) {
        console += unterminatedWarning;
    }
    return sound;
}
