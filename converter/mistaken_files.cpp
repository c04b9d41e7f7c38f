/*
 * Tells from a file's first bytes and size whether the two file arguments were mixed up, and words
 * the refusals.
 */
#include "converter/mistaken_files.h"

#include <algorithm>
#include <iterator>

#include "common/byte_reader.h"
#include "converter/sound.h"
#include "converter/vgm.h"

bool beginsAsVgmFile(std::span<const uint8_t> bytes)
{
    ByteReader reader{bytes};
    std::span<const uint8_t> identifier = reader.take(std::size(vgmIdentifier));
    return !reader.ranOut && std::equal(identifier.begin(), identifier.end(), std::begin(vgmIdentifier));
}

bool isVgmFileNotSound(std::span<const uint8_t> soundFile)
{
    ByteReader lengthField{soundFile};
    const size_t eventBytes = lengthField.le16();
    // A sound may happen to begin with the identifier; it still counts as a sound when its size is
    // exactly the length field plus the bytes that field announces.
    return beginsAsVgmFile(soundFile) && soundFile.size() != soundLengthFieldSize + eventBytes;
}

bool isPlainlyNoVgmFile(const ExistingFile& target)
{
    // An empty regular file may be replaced.
    return target.kind == ExistingKind::Regular && !target.start.empty() && !beginsAsVgmFile(target.start);
}

std::string swappedArgumentsLine(const std::string& soundPath)
{
    return soundPath + ": a VGM file, not a sound resource; are the arguments swapped?\n";
}

std::string notOverwrittenLine(const std::string& vgmPath)
{
    return vgmPath + ": exists and is not a VGM file; not overwritten\n";
}
