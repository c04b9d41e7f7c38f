#include "bench/changed_disks.h"

#include <array>
#include <string>

#include "bench/full_disk.h"
#include "extractor/disk_files.h"
#include "packer/pack.h"

namespace {

constexpr std::array<int, 3> changedRooms = {3, 40, 77};
// Inside the Idle script of every room of the full disk: its 8-byte header
// and 300-byte action area come first.
constexpr size_t idleScriptByte = 8 + 300 + 100;

ChangedDisks changedDisks()
{
    ChangedDisks disks{fullDiskImage(), {}};
    std::vector<uint8_t> restored = disks.oldImage;
    const DiskContents contents = readDisk("full.img", restored);
    FolderFiles folder;
    for (int room : changedRooms) {
        for (const DiskFile* file : filesOfKind(contents, FileKind::Room)) {
            if (file->number == room) {
                FileBytes bytes = file->bytes;
                bytes[idleScriptByte] ^= 0x01;
                folder[file->name] = bytes;
            }
        }
    }
    disks.newImage = packImage("full.img", "changed.img", disks.oldImage, folder, {}).image;
    return disks;
}

}  // namespace

const ChangedDisks& fullDisksDifferingInRooms()
{
    static const ChangedDisks disks = changedDisks();
    return disks;
}
