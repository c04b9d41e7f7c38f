#pragma once
// What room the disk has for a translation: each room's own place (its
// extent on the disk less the picture stored behind it), and the free
// sectors Diskpacker would find for a room that outgrows its place, before
// any room leaves sectors free by moving. Read from the image with the
// packer's own layout, so the figures are the packer's.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct DiskBudget {
    std::map<int, size_t> roomPlaces;     // by room number: the bytes the room may take where it is
    std::map<int, size_t> pictureSizes;   // by room number: the picture that goes with it when it moves
    size_t freeSectors = 0;
    size_t longestRun = 0;  // free sectors in a row
};

// Nothing, with the packer's lines in `errors`, when the image cannot be
// taken apart.
std::optional<DiskBudget> readBudget(const std::string& imageName, std::span<const uint8_t> image,
                                     std::string& errors);

// A line a room, its size against its place, "moves" when it does not fit
// there, and a line for the disk: the sectors the moving rooms need
// against the free ones, and which rooms will not fit. `rooms` are the
// rooms by number with their new sizes. `fits` is false when any will not.
std::string budgetLines(const DiskBudget& budget, const std::vector<std::pair<int, size_t>>& rooms, bool& fits);
