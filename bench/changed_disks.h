#pragma once
// Two full 720 KiB disks (bench/full_disk.h) that differ in a few rooms:
// the second is the first with one byte of three rooms' Idle scripts
// changed, put back in place by Diskpacker's core.

#include <cstdint>
#include <vector>

struct ChangedDisks {
    std::vector<uint8_t> oldImage;
    std::vector<uint8_t> newImage;
};

const ChangedDisks& fullDisksDifferingInRooms();
