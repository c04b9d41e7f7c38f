/*
 * Walks the command stream once with a running sample total as the clock: a write is stamped with
 * the total so far, and a wait moves the total on through addWait, which also notes ends that fall
 * on a tick start. Each command is checked against the sample limit before the next is read. On an
 * error the walk stops, and the caller gets what was gathered up to there with the error text set.
 */
#include "importer/vgm_timeline.h"

#include <algorithm>
#include <cstdio>

#include "common/byte_reader.h"
#include "converter/sound.h"
#include "converter/ticks.h"
#include "importer/vgm_commands.h"

namespace {

// A write command takes two bytes, so the data holds at most half as many
// writes as bytes: room for them all is reserved at once, up to this many,
// so that a long file's writes are never copied as the list grows.
constexpr size_t psgWriteCommandBytes = 2;
constexpr size_t mostWritesReserved = size_t{1} << 20;

std::string commandError(const char* what, uint8_t opcode, size_t offset)
{
    // The longest text passed in takes 63 characters even with a 16-digit offset, so nothing is
    // truncated.
    char text[96];
    std::snprintf(text, sizeof text, "%s 0x%02X at 0x%zX", what, opcode, offset);
    return text;
}

void addWait(VgmTimeline& timeline, uint32_t samples)
{
    // A zero wait would note the same end a second time; without it, the noted ends strictly rise.
    if (samples == 0) {
        return;
    }
    timeline.totalSamples += samples;
    uint64_t end = timeline.totalSamples;
    if (tickStartSample(tickOfSample(end)) == end) {
        timeline.tickStartWaitEnds.push_back(end);
    }
}

}  // namespace

VgmTimeline readVgmTimeline(std::span<const uint8_t> file, const VgmLayout& layout)
{
    VgmTimeline timeline;
    // The reader covers the file from its first byte, so its positions are file offsets, which
    // compare directly with the loop offset. dataEnd must not exceed the file's size.
    ByteReader stream{file.first(layout.dataEnd), layout.dataStart};
    timeline.writes.reserve(std::min(stream.remaining() / psgWriteCommandBytes, mostWritesReserved));
    bool playedAnything = false;
    while (!stream.atEnd()) {
        size_t offset = stream.pos;
        // Checked before the command is read, so the command at the loop start does not itself
        // count as played. Without a loop offset this never matches.
        if (layout.loopStart == offset) {
            timeline.loops = true;
            timeline.loopsFromStart = !playedAnything;
        }
        VgmCommand command = readVgmCommand(stream);
        switch (command.kind) {
        case VgmCommandKind::PsgWrite:
            timeline.writes.push_back({static_cast<uint32_t>(timeline.totalSamples), command.psgByte});
            playedAnything = true;
            break;
        case VgmCommandKind::Wait:
            addWait(timeline, command.waitSamples);
            playedAnything = true;
            break;
        case VgmCommandKind::GameGearStereo:
            ++timeline.gameGearStereoWrites;
            break;
        case VgmCommandKind::DataBlock:
            ++timeline.dataBlocks;
            break;
        case VgmCommandKind::OtherChip:
            ++timeline.otherChipCommands;
            addWait(timeline, command.waitSamples);
            // Another chip's command counts as played only when it also takes time.
            playedAnything = playedAnything || command.waitSamples != 0;
            break;
        case VgmCommandKind::Unknown:
            timeline.error = commandError("unknown VGM command", command.opcode, offset);
            return timeline;
        case VgmCommandKind::CutShort:
            timeline.error = commandError("the data ends inside the VGM command", command.opcode, offset);
            return timeline;
        case VgmCommandKind::End:
            // The break leaves only the switch; moving to the end is what stops the loop.
            stream.pos = stream.size();
            break;
        }
        if (timeline.totalSamples > vgmMostSamples) {
            timeline.error = "the waits add up to more than the " + std::to_string(vgmMostSamples) +
                             " samples a VGM file can count";
            return timeline;
        }
    }
    if (layout.loopStart && !timeline.loops) {
        char text[96];
        std::snprintf(text, sizeof text, "the loop offset points to 0x%zX, inside a command or after the end command",
                      *layout.loopStart);
        timeline.error = text;
    }
    return timeline;
}
