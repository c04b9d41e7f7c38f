/*
 * Turns one SND file into the record the site shows. convertSound decodes the file into a VGM
 * command stream, scans that stream for the channels it writes to, and joins header, commands and
 * optional GD3 tag into the VGM bytes. The tag is built before the header because the header is
 * given its size. channelNames later turns the scanned flags into text.
 */
#include "site/sounds.h"

#include <string_view>

#include "common/byte_reader.h"
#include "converter/gd3.h"
#include "converter/sound.h"
#include "converter/title_argument.h"
#include "converter/vgm.h"

namespace {

// Bits 6 and 5 of a latch byte choose the channel; bit 4 its volume.
constexpr int psgChannelShift = 5;
constexpr uint8_t psgChannelMask = 0x03;
constexpr size_t vgmWaitOperandSize = 2;

constexpr std::array<std::string_view, psgChannelCount> channelTitles = {"tone 0", "tone 1", "tone 2", "noise"};

// Walks the command stream: every PSG byte goes to the channel of the
// latch byte before it (channel 0 before any latch, as on the chip).
ChannelsUsed channelsWritten(std::span<const uint8_t> commands)
{
    ChannelsUsed used{};
    ByteReader stream{commands};
    uint8_t channel = 0;
    while (!stream.atEnd()) {
        const uint8_t command = stream.u8();
        // Just waits and PSG writes are stepped over; any other byte ends the scan, since the
        // length of its operands is not known here.
        if (command == vgmWait) {
            stream.skip(vgmWaitOperandSize);
        } else if (command == vgmWritePsg) {
            const uint8_t psgByte = stream.u8();
            if (psgByte & psgLatchBit) {
                // The shift binds tighter than the mask: 0xDF >> 5 is 6, and 6 & 3 is 2, so "tone
                // 2". The mask keeps the index within the four flags.
                channel = psgByte >> psgChannelShift & psgChannelMask;
            }
            // Data bytes without the latch bit count too, for the channel latched last.
            used[channel] = true;
        } else {
            break;  // vgmEnd
        }
    }
    return used;
}

SoundEnding endingOf(SoundEnd end)
{
    switch (end) {
    case SoundEnd::Stop:
        return SoundEnding::Stop;
    case SoundEnd::Loop:
        return SoundEnding::Loop;
    case SoundEnd::Unterminated:
        break;
    }
    // Standing after the switch, this gives a value on every path, and leaving out a default lets
    // compilers warn when SoundEnd gains a member.
    return SoundEnding::RunsOut;
}

}  // namespace

SiteSound convertSound(int number, std::span<const uint8_t> soundFile,
                       std::optional<std::span<const uint8_t>> gd3Info, std::string& errors)
{
    SiteSound sound;
    sound.number = number;
    const std::u16string titles[] = {titleFromArgument("SND." + std::to_string(number))};
    std::vector<uint8_t> tag;
    // Without slots the tag stays empty: the header gets a tag size of 0 and the file ends with
    // the commands.
    if (std::optional<Gd3Slots> slots = readGd3Info(gd3Info, titles, errors)) {
        tag = buildGd3Tag(*slots);
    }

    std::vector<uint8_t> commandBuffer;
    commandBuffer.reserve(commandBufferSize);
    // The buffer is moved away here, so from now on read the commands through `decoded` alone.
    DecodedSound decoded = decodeSound(soundFile, std::move(commandBuffer), sound.warning);
    sound.totalSamples = decoded.totalSamples;
    sound.ending = endingOf(decoded.end);
    sound.channels = channelsWritten(decoded.commands);
    sound.tooLong = decoded.tooLong;
    // Has to stay ahead of the header, which takes the sample count cut to 32 bits. The facts set
    // above are still returned, with `vgm` empty.
    if (sound.tooLong) {
        return sound;
    }

    VgmHeader header = buildVgmHeader(static_cast<uint32_t>(decoded.commands.size()),
                                      static_cast<uint32_t>(tag.size()),
                                      static_cast<uint32_t>(decoded.totalSamples), decoded.end);
    sound.vgm.assign(header.begin(), header.end());
    sound.vgm.insert(sound.vgm.end(), decoded.commands.begin(), decoded.commands.end());
    sound.vgm.insert(sound.vgm.end(), tag.begin(), tag.end());
    return sound;
}

std::string channelNames(const ChannelsUsed& channels)
{
    std::string names;
    for (size_t channel = 0; channel < psgChannelCount; ++channel) {
        if (channels[channel]) {
            // `names` is empty until the first used channel, so commas fall only between titles:
            // channels 0 and 3 give "tone 0, noise".
            if (!names.empty()) {
                names += ", ";
            }
            names += channelTitles[channel];
        }
    }
    return names.empty() ? "none" : names;
}
