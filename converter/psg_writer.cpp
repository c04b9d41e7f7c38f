/*
 * Passes on a PSG byte only when it changes what the shadow says the chip holds, and sends the
 * latch again before a data byte that no longer directly follows it.
 */
#include "converter/psg_writer.h"

void resetPsgShadow(PsgShadow& shadow)
{
    shadow.latch = 0;
    shadow.slots.fill(psgSlotUnwritten);
}

bool updatePsgShadow(PsgShadow& shadow, uint8_t psgByte)
{
    size_t slot = 0;
    uint8_t value = 0;
    if ((psgByte & psgLatchBit) != 0) {
        shadow.latch = psgByte;
        // Latch byte 0xC5 names register 4, so its value 5 goes to slot 9.
        slot = 2 * ((psgByte >> psgRegisterShift) & psgRegisterMask) + 1;
        value = psgByte & psgLatchValueMask;
    } else {
        slot = 2 * ((shadow.latch >> psgRegisterShift) & psgRegisterMask);
        value = psgByte & psgDataValueMask;
    }
    bool changed = shadow.slots[slot] != value;
    shadow.slots[slot] = value;
    return changed;
}

void resetPsgWriter(PsgWriter& psg)
{
    resetPsgShadow(psg.shadow);
    psg.lastWritten = 0;
}

PsgBytes writePsgByte(PsgWriter& psg, uint8_t psgByte)
{
    PsgBytes out;
    if (!updatePsgShadow(psg.shadow, psgByte)) {
        return out;
    }
    bool isData = (psgByte & psgLatchBit) == 0;
    // After 0x80 and 0x01, a data byte 0x02 goes out as 0x80, 0x02, since 0x01 was written last.
    if (isData && psg.lastWritten != psg.shadow.latch) {
        out.bytes[out.count++] = psg.shadow.latch;
    }
    out.bytes[out.count++] = psgByte;
    psg.lastWritten = psgByte;
    return out;
}
