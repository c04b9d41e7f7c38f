/*
 * Builds the whole file in memory: a zeroed 64-byte header, eleven chip writes and a wait for each
 * frame, then the end command. The header is filled in last, because it needs the final size.
 */
#include "bench/dense_vgm.h"

#include "common/byte_order.h"

namespace {

constexpr int framesPerMinute = 60 * 60;
constexpr uint32_t frameSamples = 735;
constexpr uint16_t melody[] = {427, 339, 285, 254, 285, 339, 427, 508, 380, 320};

void write(std::vector<uint8_t>& vgm, uint8_t psgByte)
{
    vgm.insert(vgm.end(), {0x50, psgByte});
}

}  // namespace

std::vector<uint8_t> denseVgm(int minutes)
{
    std::vector<uint8_t> vgm(0x40, 0);
    const int frames = minutes * framesPerMinute;
    for (int frame = 0; frame < frames; ++frame) {
        int note = frame / 8;
        for (int channel = 0; channel < 3; ++channel) {
            uint16_t period = melody[(note + 3 * channel) % 10];
            // The first byte carries the period's low four bits, the second the rest: 427 (0x1AB)
            // on channel 0 goes out as 0x8B, 0x1A.
            write(vgm, static_cast<uint8_t>(0x80 | channel << 5 | (period & 0x0F)));
            write(vgm, static_cast<uint8_t>(period >> 4));
            write(vgm, static_cast<uint8_t>(0x90 | channel << 5 | (channel == 0 ? (frame % 8) / 4 : 2)));
        }
        write(vgm, 0xE4);
        write(vgm, 0xFF);
        vgm.push_back(0x62);  // one frame
    }
    vgm.push_back(0x66);
    vgm[0] = 'V', vgm[1] = 'g', vgm[2] = 'm', vgm[3] = ' ';
    putLe32(&vgm[0x04], static_cast<uint32_t>(vgm.size() - 4));
    putLe32(&vgm[0x08], 0x150);
    putLe32(&vgm[0x0C], 3579545);
    putLe32(&vgm[0x18], static_cast<uint32_t>(frames) * frameSamples);
    // Counted from the field itself: 0x34 + 0x0C = 0x40, the first command.
    putLe32(&vgm[0x34], 0x0C);
    return vgm;
}
