#pragma once
// The packer's check of its own work, before anything is written: the new
// image is taken apart again with the extractor's core, and every file it
// gives must be what was put back (a view with its F6 fill up to the end
// of its extent), every other file as the old image gave it, and every
// byte outside the changed extents and entries as it was.

#include <cstdint>
#include <span>
#include <string>

#include "packer/disk_layout.h"
#include "packer/folder_changes.h"
#include "packer/placement.h"

// Lines for standard error that say what differs; empty when all holds.
std::string checkPacked(const std::string& newImageName, std::span<const uint8_t> original, const DiskLayout& before,
                        const Changes& changes, const PackedImage& packed);
