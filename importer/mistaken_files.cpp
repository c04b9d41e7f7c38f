/*
 * Tells by size and first bytes whether a path names the wrong file, and words the two refusals.
 */
#include "importer/mistaken_files.h"

#include "common/byte_reader.h"
#include "converter/mistaken_files.h"
#include "converter/sound.h"

bool isShapedAsSound(std::span<const uint8_t> bytes)
{
    ByteReader lengthField{bytes};
    const size_t eventBytes = lengthField.le16();
    return !lengthField.ranOut && bytes.size() == soundLengthFieldSize + eventBytes;
}

bool isPlainlyNoSound(const ExistingFile& target)
{
    // The VGM test catches a chance fit: "Vg" reads as length 0x6756, so a VGM file of 26456 bytes
    // has a sound's shape.
    return target.kind == ExistingKind::Regular && !target.start.empty() &&
           (!isShapedAsSound(target.start) || beginsAsVgmFile(target.start));
}

std::string soundGivenAsVgmLine(const std::string& vgmPath)
{
    return vgmPath + ": a sound resource, not a VGM file; are the arguments swapped?\n";
}

std::string soundNotOverwrittenLine(const std::string& soundPath)
{
    return soundPath + ": exists and is not a sound resource; not overwritten\n";
}
