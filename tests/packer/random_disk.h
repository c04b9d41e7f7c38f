#pragma once
// Random disk images laid out the ways the game's disks are, and random
// edits of the files Diskpeeler takes from them, for checking the packer
// on layouts nobody wrote by hand: plain and rotated dictionaries, both
// directory places (the low one marked 2A 2A or F6 F6), resources packed
// back to back so that one begins inside another's last sector, or in
// sectors of their own; rooms with and without pictures, views whose
// extent runs into the next resource; empty entries of both kinds, entry
// 127 in use, entries that lie beyond a short image; free sectors of F6
// and sectors of code that no entry names.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
// Files as Diskpeeler writes them, by name.
using NamedFiles = std::map<std::string, Bytes>;

struct RandomDisk {
    Bytes image;
    std::vector<int> emptyEntries;  // room, sound and view entries that locate nothing
};

RandomDisk randomDisk(std::mt19937& random);

// How a file is edited.
enum class Edit { Shorter, SameSize, LittleLonger, MuchLonger };

// The file `name` (as Diskpeeler wrote it, `original`) edited so that it
// is still a file Diskpeeler could have written.
Bytes editedFile(std::mt19937& random, const std::string& name, const Bytes& original, Edit edit);

// A few random edits of `extracted`, and sometimes new resources for empty
// entries: the folder to pack, holding only the files that differ.
NamedFiles randomEdits(std::mt19937& random, const NamedFiles& extracted, const std::vector<int>& emptyEntries);
