#pragma once
// The index's section "The disk": the image's map as a bar of blocks, each
// as wide as its sectors, coloured by what they hold, titled with what
// Diskpacker --map says of them and, for a resource, linked to its room
// page or its row in the index's tables; a legend; the free space. A run of
// a room's sectors is cut where its picture takes over, so rooms and
// pictures show apart. The bar is HTML, not SVG: tidy takes no link inside
// an <svg> for valid HTML.

#include <string>

#include "extractor/disk_files.h"
#include "packer/disk_sectors.h"

void appendDiskMap(std::string& out, const DiskSectors& sectors, const DiskContents& disk);
