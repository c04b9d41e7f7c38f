/*
 * Fills in the 64-byte header that goes before the command stream, from the lengths of the parts
 * and the sample count.
 */
#include "converter/vgm.h"

#include <algorithm>

#include "common/byte_order.h"

VgmHeader buildVgmHeader(uint32_t streamLength, uint32_t tagLength, uint32_t totalSamples,
                         SoundEnd end)
{
    // Starts as all zeros, so the tag and loop fields skipped below read as absent.
    VgmHeader header{};
    uint32_t fileLength = vgmHeaderSize + streamLength + tagLength;
    uint32_t streamStart = vgmHeaderSize;

    std::copy(std::begin(vgmIdentifier), std::end(vgmIdentifier), header.begin() + vgmIdentifierAt);
    putLe32(&header[vgmEndOffsetAt], fileLength - vgmEndOffsetAt);
    putLe32(&header[vgmVersionAt], vgmVersion);
    putLe32(&header[vgmPsgClockAt], vgmPsgClock);
    if (tagLength != 0) {
        // With a stream of 100 bytes the tag starts at 164, and the field at 20 holds 144.
        putLe32(&header[vgmGd3OffsetAt], streamStart + streamLength - vgmGd3OffsetAt);
    }
    putLe32(&header[vgmTotalSamplesAt], totalSamples);
    if (end == SoundEnd::Loop) {
        // The loop goes back to the first command: 64 - 28 = 36.
        putLe32(&header[vgmLoopOffsetAt], streamStart - vgmLoopOffsetAt);
        putLe32(&header[vgmLoopSamplesAt], totalSamples);
    }
    putLe16(&header[vgmPsgFeedbackAt], vgmPsgFeedback);
    header[vgmPsgShiftWidthAt] = vgmPsgShiftWidth;
    header[vgmPsgFlagsAt] = vgmPsgFlags;
    putLe32(&header[vgmDataOffsetAt], streamStart - vgmDataOffsetAt);
    return header;
}
