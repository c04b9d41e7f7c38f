#pragma once
// The SN76489 as far as it has been written, and which bytes must go to it.
//
// PSG bytes: a latch byte (bit 7 set) picks register r from bits 6..4 and
// carries the low nibble of its value; a data byte (bit 7 clear) carries seven
// more value bits for the register latched last. Registers 0, 2 and 4 are the
// tone periods (10 bits: the latch's nibble low, the data's six bits high),
// 1, 3, 5 and 7 the attenuations, 6 the noise control.

#include <array>
#include <cstddef>
#include <cstdint>

constexpr uint8_t psgLatchBit = 0x80;
constexpr uint8_t psgLatchValueMask = 0x0F;
constexpr int psgRegisterShift = 4;
constexpr uint8_t psgRegisterMask = 0x07;
constexpr uint8_t psgDataValueMask = 0x7F;
constexpr int psgRegisterCount = 8;
constexpr size_t psgSlotCount = 2 * psgRegisterCount;

// What no PSG byte can leave in a slot, so the first write always goes out.
constexpr uint8_t psgSlotUnwritten = 0xFF;

// The chip as far as it has been written: slot 2r holds register r's last
// data value, slot 2r+1 its last latched low nibble.
struct PsgShadow {
    uint8_t latch = 0;  // the latest latch byte met, written or dropped
    std::array<uint8_t, psgSlotCount> slots{};
};

void resetPsgShadow(PsgShadow& shadow);

// Records `psgByte` in the shadow. True when it changed its slot and so must
// be written; false when it repeats what the chip already holds.
bool updatePsgShadow(PsgShadow& shadow, uint8_t psgByte);

// Picks the PSG bytes that matter. A data byte goes to the register latched
// last; when another byte was written in between, the latch goes out again
// first so that the chip sends the data where the stream meant it.
struct PsgWriter {
    PsgShadow shadow;
    uint8_t lastWritten = 0;
};

void resetPsgWriter(PsgWriter& psg);

// The bytes to send for `psgByte`: none, the byte, or the latch again and then it.
struct PsgBytes {
    std::array<uint8_t, 2> bytes{};
    size_t count = 0;
};

PsgBytes writePsgByte(PsgWriter& psg, uint8_t psgByte);
