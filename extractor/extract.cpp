/*
 * Restores the dictionary in the caller's buffer, hands it to the sink, and only then walks the
 * directory for the remaining files. A missing marker or a failed dictionary write ends the run as
 * Failed before the walk, with the reason in messages.
 */
#include "extractor/extract.h"

#include "common/report.h"

ExtractResult extractImage(const std::string& imageName, DiskImage image, const FileSink& sink)
{
    ExtractResult result;
    std::optional<DictionaryMarker> marker = findDictionaryMarker(image.bytes);
    if (!marker) {
        result.messages = "Cannot find dictionary data.\n";
        result.outcome = WalkOutcome::Failed;
        return result;
    }
    std::span<const uint8_t> words = restoreDictionary(image, *marker);
    if (int error = sink.write(wordsFileName, {words}); error != 0) {
        result.messages = systemErrorLine(wordsFileName, error);
        result.outcome = WalkOutcome::Failed;
        return result;
    }
    result.outcome = walkDirectory(imageName, image.bytes, sink, result.messages);
    return result;
}

int exitStatus(WalkOutcome outcome)
{
    return outcome == WalkOutcome::Complete ? 0 : 1;
}
