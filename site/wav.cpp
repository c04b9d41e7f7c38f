/*
 * Decides how many frames a sound's WAV gets and wraps mono samples in a RIFF file. The bytes are
 * written strictly front to back, so the lengths, which stand before the samples, are worked out
 * from the sample count first.
 */
#include "site/wav.h"

#include <algorithm>

#include "common/byte_order.h"

namespace {

constexpr uint16_t pcmFormat = 1;
constexpr uint16_t monoChannels = 1;
constexpr uint16_t bitsPerSample = 16;
constexpr uint16_t bytesPerFrame = monoChannels * bitsPerSample / 8;
constexpr uint32_t fmtChunkSize = 16;
constexpr uint32_t tagSize = 4;          // "RIFF", "WAVE", "fmt ", "data"
constexpr uint32_t chunkHeaderSize = 8;  // a tag and a 32-bit length
// What the RIFF length counts besides the samples: "WAVE", the fmt chunk
// with its header, and the data chunk's header.
constexpr uint32_t riffOverhead = tagSize + chunkHeaderSize + fmtChunkSize + chunkHeaderSize;

// The array reference accepts just four-character literals, so a tag of another length does not
// compile. The closing null is not written.
void appendTag(std::vector<uint8_t>& out, const char (&tag)[tagSize + 1])
{
    for (size_t i = 0; i < tagSize; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

}  // namespace

uint32_t wavFrames(uint64_t totalSamples, bool loops)
{
    // Compared in 64 bits before narrowing: a loop of 1,500,000 samples plays 3,000,000, which is
    // cut to 60 * 44100 = 2,646,000.
    const uint64_t played = totalSamples * (loops ? 2 : 1);
    return static_cast<uint32_t>(std::min<uint64_t>(played, uint64_t{longestWavSeconds} * wavSampleRate));
}

std::vector<uint8_t> wavFile(std::span<const int16_t> mono)
{
    // Two bytes a frame keep this length even, so the data chunk needs no pad byte.
    const uint32_t dataLength = static_cast<uint32_t>(mono.size() * bytesPerFrame);
    std::vector<uint8_t> wav;
    // The RIFF tag and length are not part of riffOverhead (4 + 8 + 16 + 8 = 36), so the file
    // takes 44 bytes and the samples.
    wav.reserve(chunkHeaderSize + riffOverhead + dataLength);
    appendTag(wav, "RIFF");
    appendLe32(wav, riffOverhead + dataLength);
    appendTag(wav, "WAVE");
    appendTag(wav, "fmt ");
    appendLe32(wav, fmtChunkSize);
    appendLe16(wav, pcmFormat);
    appendLe16(wav, monoChannels);
    appendLe32(wav, wavSampleRate);
    appendLe32(wav, wavSampleRate * bytesPerFrame);
    appendLe16(wav, bytesPerFrame);
    appendLe16(wav, bitsPerSample);
    appendTag(wav, "data");
    appendLe32(wav, dataLength);
    for (int16_t sample : mono) {
        appendLe16(wav, static_cast<uint16_t>(sample));
    }
    return wav;
}
