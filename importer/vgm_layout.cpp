/*
 * Reads the header of a VGM file and turns its relative offsets into checked places in the file.
 * The order matters: identifier and size come before any field is read, the file's end bounds the
 * data's start, both bound the tag, and the tag may shorten the range the loop must lie in. The
 * first check that fails returns its error, with the layout filled only in part.
 */
#include "importer/vgm_layout.h"

#include <cstdio>

#include "common/byte_reader.h"
#include "converter/mistaken_files.h"
#include "converter/vgm.h"

namespace {

std::string hex(size_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%zX", value);
    return text;
}

std::string versionText(uint32_t version)
{
    char text[32];
    // The version is BCD, so its hex digits read as decimal: 0x150 gives "1.50".
    std::snprintf(text, sizeof text, "%X.%02X", version >> 8, version & 0xFF);
    return text;
}

// The offset a relative field points to: the field's own place plus its value.
uint64_t fieldTarget(std::span<const uint8_t> file, uint32_t fieldAt)
{
    ByteReader field{file, fieldAt};
    // Added in 64 bits: 0xFFFFFFFF at 0x34 gives 0x100000033, which the range checks refuse, where
    // 32 bits would wrap to 0x33.
    return fieldAt + uint64_t{field.le32()};
}

uint32_t fieldValue(std::span<const uint8_t> file, uint32_t fieldAt)
{
    ByteReader field{file, fieldAt};
    return field.le32();
}

}  // namespace

VgmLayoutResult readVgmLayout(std::span<const uint8_t> file)
{
    VgmLayoutResult result;
    VgmLayout& layout = result.layout;
    if (!beginsAsVgmFile(file)) {
        result.error = "not a VGM file: it does not begin with \"Vgm \"";
        return result;
    }
    // Every field read below lies under 0x40, so fieldTarget and fieldValue need no test for
    // running out.
    if (file.size() < vgmHeaderFieldsEnd) {
        result.error = "a VGM header is at least " + std::to_string(vgmHeaderFieldsEnd) + " bytes long, the file " +
                       std::to_string(file.size());
        return result;
    }
    layout.version = fieldValue(file, vgmVersionAt);
    if (layout.version < vgmOldestVersion) {
        result.error = "VGM version " + versionText(layout.version) + ", older than 1.01, the first one read here";
        return result;
    }

    uint64_t fileEnd = fieldTarget(file, vgmEndOffsetAt);
    uint64_t dataStart = vgmHeaderFieldsEnd;
    // A value of 0 keeps the start at 0x40, as in older versions; 0x0C leads to the same place,
    // 0x34 + 0x0C.
    if (layout.version >= vgmFirstDataOffsetVersion && fieldValue(file, vgmDataOffsetAt) != 0) {
        dataStart = fieldTarget(file, vgmDataOffsetAt);
    }
    if (fileEnd > file.size()) {
        result.error = "the end-of-file offset points to " + hex(fileEnd) + ", past the file's end at " +
                       hex(file.size());
        return result;
    }
    // This also catches an end that lies inside the header: an end offset of 0 gives 4, below any
    // allowed start. A start equal to the end passes, with no commands between.
    if (dataStart < vgmHeaderFieldsEnd || dataStart > fileEnd) {
        result.error = "the data offset points to " + hex(dataStart) + ", outside " + hex(vgmHeaderFieldsEnd) +
                       " to the file's end at " + hex(fileEnd);
        return result;
    }
    uint64_t dataEnd = fileEnd;
    if (fieldValue(file, vgmGd3OffsetAt) != 0) {
        uint64_t tagStart = fieldTarget(file, vgmGd3OffsetAt);
        if (tagStart >= fileEnd) {
            result.error = "the GD3 offset points to " + hex(tagStart) + ", past the file's end at " + hex(fileEnd);
            return result;
        }
        // A tag before the commands leaves their end at the file's end.
        if (tagStart >= dataStart) {
            dataEnd = tagStart;
        }
    }
    if (fieldValue(file, vgmLoopOffsetAt) != 0) {
        uint64_t loopStart = fieldTarget(file, vgmLoopOffsetAt);
        // dataEnd must be final here, or a loop into the tag would pass. Whether a command begins
        // at that offset is not checked here.
        if (loopStart < dataStart || loopStart >= dataEnd) {
            result.error = "the loop offset points to " + hex(loopStart) + ", outside the commands at " +
                           hex(dataStart) + " to " + hex(dataEnd);
            return result;
        }
        layout.loopStart = loopStart;
    }
    // The flags go first, so a field holding nothing but flags counts as no chip.
    layout.psgClock = fieldValue(file, vgmPsgClockAt) & ~vgmPsgClockFlagMask;
    if (layout.psgClock == 0) {
        result.error = "no SN76489 in this VGM file (its clock is 0): a sound is made of SN76489 writes only";
        return result;
    }
    // The checks above keep both within file.size(), so narrowing them to size_t loses nothing.
    layout.dataStart = dataStart;
    layout.dataEnd = dataEnd;
    return result;
}
