/*
 * Runs a VGM file through the stages that make a sound: unpacking, the header's layout, the time
 * line, the choice of end byte and the building. Each stage works on the result of the one before,
 * and the first to fail ends the run with its error, leaving the sound and the notes empty. What
 * the time line and the builder counted on the way becomes the notes, made only once there is a
 * sound.
 */
#include "importer/vgm_import.h"

#include <cstdio>

#include "common/file_io.h"
#include "converter/sound.h"
#include "importer/gzip.h"
#include "importer/sound_builder.h"
#include "importer/vgm_layout.h"
#include "importer/vgm_timeline.h"

namespace {

// VGM time counts 44100 samples a second, so 441 samples are 10 ms.
constexpr double samplesPerMillisecond = 44.1;

std::string countLine(size_t count, const char* what)
{
    return std::to_string(count) + " " + what + " skipped";
}

std::string formatted(const char* format, double value)
{
    // The format has to hold exactly one conversion for a double; snprintf cuts a longer text to
    // 159 characters.
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::vector<std::string> notesOf(const VgmTimeline& timeline, const SoundBuildReport& report)
{
    std::vector<std::string> notes;
    if (timeline.gameGearStereoWrites != 0) {
        notes.push_back(countLine(timeline.gameGearStereoWrites, "Game Gear stereo writes (the game's sound is mono)"));
    }
    if (timeline.dataBlocks != 0) {
        notes.push_back(countLine(timeline.dataBlocks, "data blocks"));
    }
    if (timeline.otherChipCommands != 0) {
        notes.push_back(countLine(timeline.otherChipCommands, "commands for chips other than the SN76489"));
    }
    // One line tells both, so either number in it may be 0.
    if (report.mergedWrites != 0 || report.largestTimingErrorSamples != 0) {
        notes.push_back(std::to_string(report.mergedWrites) +
                        " writes replaced by a later one to the same register in their tick; " +
                        formatted("writes moved by up to %.1f ms to the start of their tick",
                                  static_cast<double>(report.largestTimingErrorSamples) / samplesPerMillisecond));
    }
    if (report.rescaled) {
        notes.push_back(formatted("tone periods rescaled from the file's SN76489 clock; largest pitch error %.1f cents",
                                  report.largestPitchErrorCents));
    }
    if (report.clampedPeriods != 0) {
        notes.push_back(std::to_string(report.clampedPeriods) +
                        " tone periods outside 1 to 1024 after rescaling, clamped");
    }
    return notes;
}

}  // namespace

ImportedSound importVgm(std::span<const uint8_t> file, LoopChoice loop)
{
    ImportedSound imported;
    // Declared outside the if because `file` becomes a view of its bytes, which have to last until
    // the time line is read.
    Gunzipped unpacked;
    if (beginsAsGzip(file)) {
        unpacked = gunzip(file, streamReadLimit);
        if (!unpacked.error.empty()) {
            imported.error = unpacked.error;
            return imported;
        }
        file = unpacked.bytes;
    }
    VgmLayoutResult layout = readVgmLayout(file);
    if (!layout.error.empty()) {
        imported.error = layout.error;
        return imported;
    }
    VgmTimeline timeline = readVgmTimeline(file, layout.layout);
    if (!timeline.error.empty()) {
        imported.error = timeline.error;
        return imported;
    }
    uint8_t endByte = stopDuration;
    if (timeline.loops && loop != LoopChoice::NoLoop) {
        // Without a loop the stop byte stays, even with FromStart. For a loop from a later point,
        // AsTheFileSays is an error, NoLoop keeps the stop byte and FromStart takes the loop byte.
        if (!timeline.loopsFromStart && loop == LoopChoice::AsTheFileSays) {
            imported.error = "loops from a point after its start, and a sound can only repeat whole; "
                             "choose --no-loop or --loop-from-start";
            return imported;
        }
        endByte = loopDuration;
    }
    BuiltSound sound = buildSound(timeline, layout.layout.psgClock, endByte);
    if (sound.tooLong) {
        imported.error = "the sound would take more than the " + std::to_string(soundMostEventBytes) +
                         " bytes of events its 16-bit length field counts";
        return imported;
    }
    // Only the bytes are moved out; the report is still whole for the notes.
    imported.file = std::move(sound.file);
    imported.notes = notesOf(timeline, sound.report);
    return imported;
}
