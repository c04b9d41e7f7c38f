#include "differ/sound_events.h"

#include <array>
#include <cstdio>
#include <vector>

#include "common/byte_reader.h"
#include "converter/sound.h"

namespace {

// The register file as the PSG bytes leave it. Register 2c is channel c's
// tone (its period: the latch's low four bits, the data byte's six above
// them) or, for c = 3, the noise mode; register 2c + 1 its attenuation.
// The noise mode and the attenuations are four bits, which a data byte
// replaces with its own low four.
constexpr int psgRegisters = 8;
constexpr uint8_t psgToneDataMask = 0x3F;
constexpr int psgToneDataShift = 4;
constexpr uint16_t registerUnset = 0xFFFF;

struct PsgRegisters {
    std::array<uint16_t, psgRegisters> values{};
    int latched = 0;
};

bool isToneRegister(int reg)
{
    return reg % 2 == 0 && reg / 2 != psgNoiseChannel;
}

void writeRegister(PsgRegisters& psg, uint8_t psgByte)
{
    if ((psgByte & psgLatchBit) != 0) {
        psg.latched = (psgByte >> psgRegisterShift) & psgRegisterMask;
        uint16_t& value = psg.values[static_cast<size_t>(psg.latched)];
        const uint16_t high = value == registerUnset ? 0 : value & ~uint16_t{psgLatchValueMask};
        value = static_cast<uint16_t>(high | (psgByte & psgLatchValueMask));
        return;
    }
    uint16_t& value = psg.values[static_cast<size_t>(psg.latched)];
    if (!isToneRegister(psg.latched)) {
        value = psgByte & psgLatchValueMask;
        return;
    }
    const uint16_t low = value == registerUnset ? 0 : value & psgLatchValueMask;
    value = static_cast<uint16_t>(low | (psgByte & psgToneDataMask) << psgToneDataShift);
}

// The tick that starts at `samples`: the converter places tick t at
// floor(t * numerator / denominator) samples.
uint64_t tickAt(uint64_t samples)
{
    return (samples * tickSamplesDenominator + tickSamplesNumerator - 1) / tickSamplesNumerator;
}

const char* registerName(int reg)
{
    if (isToneRegister(reg)) {
        return "tone";
    }
    return reg % 2 == 1 ? "volume" : "noise";
}

// The lines for what changed since `said`, which then holds the new state.
void sayChanges(std::string& events, uint64_t tick, const PsgRegisters& now, PsgRegisters& said)
{
    for (int reg = 0; reg < psgRegisters; ++reg) {
        const uint16_t value = now.values[static_cast<size_t>(reg)];
        if (value == said.values[static_cast<size_t>(reg)]) {
            continue;
        }
        char line[96];
        std::snprintf(line, sizeof line, "tick %llu channel %d %s %u\n", static_cast<unsigned long long>(tick),
                      reg / 2, registerName(reg), unsigned{value});
        events += line;
    }
    said = now;
}

const char* endingName(SoundEnd end)
{
    switch (end) {
    case SoundEnd::Stop:
        return "stop";
    case SoundEnd::Loop:
        return "repeat from the start";
    case SoundEnd::Unterminated:
        return "data ends without a stop or repeat";
    }
    return "";
}

}  // namespace

SoundEvents soundEvents(std::span<const uint8_t> file)
{
    std::string console;
    const DecodedSound sound = decodeSound(file, std::vector<uint8_t>(), console);
    SoundEvents result;
    result.samples = sound.totalSamples;
    result.loops = sound.end == SoundEnd::Loop;

    PsgRegisters now;
    now.values.fill(registerUnset);
    PsgRegisters said = now;
    uint64_t samples = 0;
    uint64_t lastWaitStart = 0;  // the decoder ends every sound with one more tick's wait
    ByteReader commands{sound.commands};
    while (!commands.atEnd()) {
        const uint8_t command = commands.u8();
        if (command == vgmWritePsg) {
            writeRegister(now, commands.u8());
        } else if (command == vgmWait) {
            sayChanges(result.events, tickAt(samples), now, said);
            lastWaitStart = samples;
            samples += commands.le16();
        } else if (command == vgmEnd) {
            break;
        }
    }
    char ending[96];
    std::snprintf(ending, sizeof ending, "tick %llu %s\n", static_cast<unsigned long long>(tickAt(lastWaitStart)),
                  endingName(sound.end));
    result.events += ending;
    return result;
}

std::string soundLengthText(const SoundEvents& sound)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f s%s", static_cast<double>(sound.samples) / vgmSamplesPerSecond,
                  sound.loops ? ", then repeats" : "");
    return text;
}
