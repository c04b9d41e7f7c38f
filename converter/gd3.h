#pragma once
// GD3 tags (version 1.00): the names of a VGM track, read from the titles
// and the UTF-16LE text file GD3.inf.
//
// The tag: "Gd3 ", the version 0x100, the byte count of the strings, then
// eleven strings of UTF-16LE code units, each ended by a 16-bit 0:
//
//   slot  0 track name        1 track name, other language   <- titles
//   slot  2 game name         3 game name, other language    <- GD3.inf
//   slot  4 system name       5 system name, other language     lines 1..9
//   slot  6 author            7 author, other language
//   slot  8 release date      9 who made the VGM file       10 notes
//
// A slot holds at most 99 code units. A piece cut to fit never ends between
// the two halves of a surrogate pair (a character above U+FFFF, such as an
// emoji): it ends one unit earlier, and the pair goes whole to what follows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr char gd3InfoFileName[] = "GD3.inf";

constexpr size_t gd3SlotCount = 11;
constexpr size_t gd3FirstInfoSlot = 2;       // GD3.inf line 1 fills slot 2
constexpr size_t gd3SlotCapacity = 99;       // code units, the terminating 0 aside
constexpr size_t gd3TitleSlots = 2;          // title and title2

constexpr uint8_t gd3Identifier[4] = {'G', 'd', '3', ' '};
constexpr uint32_t gd3Version = 0x100;
constexpr size_t gd3DataLengthOffset = 8;
constexpr size_t gd3HeaderSize = 12;  // identifier, version, data length

// UTF-16LE text starts with the byte-order mark FF FE or, since every
// character below U+0100 has a high byte of 0 and a line feed is 0A 00, holds
// zero bytes. A GD3.inf with neither is text in some other encoding, most
// likely UTF-8 or ASCII as most editors write it.
constexpr char gd3InfoNotUtf16Warning[] =
    "Warning: GD3.inf is not UTF-16LE text (it has no byte-order mark and no zero byte), "
    "so the tag's names come out garbled; convert it with: "
    "iconv -f UTF-8 -t UTF-16LE GD3.inf > GD3.tmp && mv GD3.tmp GD3.inf\n";

using Gd3Slots = std::array<std::u16string, gd3SlotCount>;

// Fills the slots from GD3.inf's bytes (`info`; nothing when the file could
// not be opened) and the titles, already UTF-16 (`titles`: title, title2 and
// any further arguments, which are ignored). Slots 2..10 take one read of at
// most 99 code units each, so a longer line runs on into the next slot; a
// slot ends at a 0 code unit, and carriage returns and line feeds are then
// removed. A title ends at a 0 code unit too and is cut to 99 code units;
// the rest is lost. No slot holds a 0. Returns nothing when no tag is to be written: without
// GD3.inf or without a title. When a tag is to be written from a GD3.inf
// that is plainly not UTF-16LE, the slots are filled all the same and the
// warning is appended to `errors` (standard error).
std::optional<Gd3Slots> readGd3Info(std::optional<std::span<const uint8_t>> info,
                                    std::span<const std::u16string> titles, std::string& errors);

// The tag's bytes, ready to follow the command stream.
std::vector<uint8_t> buildGd3Tag(const Gd3Slots& slots);
