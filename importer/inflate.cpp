/*
 * Unpacks a deflate stream block by block until one is marked as the last. inflate reads each
 * block's three header bits and hands the rest to the stored, fixed or dynamic routine; the latter
 * two build a literal and a distance table and share inflateCodes. One BitReader serves the whole
 * stream, as a block may begin in mid-byte, and `out` is also the history that copies read from.
 * Reads past the end give zeros and set ranOut, so a cut-off is reported ahead of other faults.
 */
#include "importer/inflate.h"

#include <array>

namespace {

constexpr int maxCodeBits = 15;
constexpr size_t literalLengthCodes = 288;  // 286 and 287 take part in the fixed code only
constexpr size_t mostDynamicLiteralCodes = 286;
constexpr size_t distanceCodes = 30;
constexpr size_t codeLengthCodes = 19;
constexpr uint16_t endOfBlock = 256;
constexpr uint8_t fixedDistanceBits = 5;
constexpr uint16_t firstLengthSymbol = 257;
constexpr size_t usableLengthSymbols = 29;

// Block types, in the two bits after BFINAL.
constexpr uint32_t storedBlock = 0;
constexpr uint32_t fixedBlock = 1;
constexpr uint32_t dynamicBlock = 2;

// Symbol 257 + i means a copy of lengthBase[i] bytes plus the value of lengthExtraBits[i] further
// bits. Symbol 266 has index 9, base 13 and one extra bit: 13 or 14 bytes.
constexpr std::array<uint16_t, usableLengthSymbols> lengthBase = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, usableLengthSymbols> lengthExtraBits = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distances work the same way, indexed by the symbol itself: symbol 4 has base 5 and one extra
// bit, so 5 or 6 bytes back.
constexpr std::array<uint16_t, distanceCodes> distanceBase = {
    1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073,
    4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, distanceCodes> distanceExtraBits = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The order in which a dynamic block gives the code length code's lengths.
constexpr std::array<uint8_t, codeLengthCodes> codeLengthOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr uint16_t repeatPrevious = 16;  // 3..6 times, 2 more bits
constexpr uint16_t repeatZero = 17;      // 3..10 times, 3 more bits
// and 18: zeros 11..138 times, 7 more bits

// Bits are taken from each byte's lowest bit up.
struct BitReader {
    ByteReader& bytes;
    // Unread bits sit at the low end, the next one lowest; `count` says how many there are.
    uint32_t bits = 0;
    int count = 0;
};

// A byte is fetched only when the bits held do not suffice, so at most 7 are left after a call.
// That keeps the 32-bit store from overflowing (13 wanted at most for a distance) and leaves the
// ByteReader right behind the last byte used. Asking for 0 bits reads nothing and gives 0.
uint32_t takeBits(BitReader& in, int wanted)
{
    while (in.count < wanted) {
        uint8_t byte = in.bytes.u8();
        in.bits |= uint32_t{byte} << in.count;
        in.count += 8;
    }
    uint32_t value = in.bits & ((1u << wanted) - 1);
    in.bits >>= wanted;
    in.count -= wanted;
    return value;
}

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Huffman {
    std::array<uint16_t, maxCodeBits + 1> counts{};
    // Sorted by code length, and by symbol value within one length.
    std::array<uint16_t, literalLengthCodes> symbols{};
};

// False when the lengths ask for more codes than there are.
bool buildHuffman(Huffman& code, const uint8_t* lengths, size_t symbolCount)
{
    code.counts.fill(0);
    for (size_t s = 0; s < symbolCount; ++s) {
        ++code.counts[lengths[s]];
    }
    // Length 0 marks a symbol without a code, which must not count as a code.
    code.counts[0] = 0;
    int left = 1;
    for (int bits = 1; bits <= maxCodeBits; ++bits) {
        // `left` is the number of codes still free at this length; each further bit doubles it.
        // Lengths 1, 2, 2 give 1, then 0: full. Lengths 1, 1, 1 give -1: too many. Codes left over
        // are accepted here, and decodeSymbol returns -1 when it meets one.
        left = 2 * left - code.counts[bits];
        if (left < 0) {
            return false;
        }
    }
    std::array<uint16_t, maxCodeBits + 1> offsets{};
    for (int bits = 1; bits < maxCodeBits; ++bits) {
        // Each length's symbols start where those of the shorter lengths end. Lengths 2, 1, 2 for
        // symbols 0, 1, 2 give starts 0 and 1, and the symbols in the order 1, 0, 2.
        offsets[bits + 1] = static_cast<uint16_t>(offsets[bits] + code.counts[bits]);
    }
    for (size_t s = 0; s < symbolCount; ++s) {
        if (lengths[s] != 0) {
            code.symbols[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
        }
    }
    return true;
}

// The next symbol, or -1 when the bits are no code of this one.
int decodeSymbol(BitReader& in, const Huffman& code)
{
    int value = 0;   // the bits read so far, first bit highest
    int first = 0;   // the first code of this length
    int index = 0;   // where this length's symbols start
    for (int bits = 1; bits <= maxCodeBits; ++bits) {
        value |= static_cast<int>(takeBits(in, 1));
        int count = code.counts[bits];
        // Codes of one length are consecutive numbers from `first`. With the lengths 2, 1, 2 and
        // the bits 1, 0: at one bit 1 - 0 is not below the count 1, so index becomes 1 and both
        // first and value become 2; at two bits 2 - 2 = 0 is below 2, which gives symbols[1],
        // symbol 0.
        if (value - first < count) {
            return code.symbols[static_cast<size_t>(index + value - first)];
        }
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

std::string cutShort()
{
    return "the deflate data is cut short";
}

std::string tooLarge(size_t limit)
{
    return "unpacks to more than " + std::to_string(limit) + " bytes";
}

std::string inflateStored(BitReader& in, std::vector<uint8_t>& out, size_t limit)
{
    // takeBits never holds a whole unread byte, so only padding is dropped and the length is read
    // from the next byte boundary.
    in.bits = 0;  // the rest of the current byte is padding
    in.count = 0;
    uint16_t length = in.bytes.le16();
    uint16_t complement = in.bytes.le16();
    if (in.bytes.ranOut) {
        return cutShort();
    }
    // The complement is widened to int before it is inverted; the cast cuts it back to 16 bits.
    // Length 5 goes with 0xFFFA.
    if (static_cast<uint16_t>(~complement) != length) {
        return "a stored deflate block's length and its complement disagree";
    }
    std::span<const uint8_t> data = in.bytes.take(length);
    if (in.bytes.ranOut) {
        return cutShort();
    }
    if (out.size() + length > limit) {
        return tooLarge(limit);
    }
    out.insert(out.end(), data.begin(), data.end());
    return {};
}

std::string inflateCodes(BitReader& in, std::vector<uint8_t>& out, size_t limit, const Huffman& literals,
                         const Huffman& distances)
{
    for (;;) {
        int symbol = decodeSymbol(in, literals);
        if (in.bytes.ranOut) {
            return cutShort();
        }
        if (symbol < 0) {
            return "a deflate block holds a code its table does not have";
        }
        if (symbol < endOfBlock) {
            if (out.size() >= limit) {
                return tooLarge(limit);
            }
            out.push_back(static_cast<uint8_t>(symbol));
            continue;
        }
        if (symbol == endOfBlock) {
            return {};
        }
        // Symbols 286 and 287 have codes in the fixed table but no length; they come out as 29 and
        // 30 and are refused.
        size_t lengthIndex = static_cast<size_t>(symbol - firstLengthSymbol);
        if (lengthIndex >= usableLengthSymbols) {
            return "a deflate block uses length code " + std::to_string(symbol) + ", which does not exist";
        }
        size_t length = lengthBase[lengthIndex] + takeBits(in, lengthExtraBits[lengthIndex]);
        int distanceSymbol = decodeSymbol(in, distances);
        if (in.bytes.ranOut) {
            return cutShort();
        }
        if (distanceSymbol < 0 || static_cast<size_t>(distanceSymbol) >= distanceCodes) {
            return "a deflate block uses a distance code that does not exist";
        }
        size_t d = static_cast<size_t>(distanceSymbol);
        size_t distance = distanceBase[d] + takeBits(in, distanceExtraBits[d]);
        if (in.bytes.ranOut) {
            return cutShort();
        }
        // Keeps the index in the copy below from going under zero.
        if (distance > out.size()) {
            return "a deflate block copies from " + std::to_string(distance) + " bytes back, before its data starts";
        }
        if (out.size() + length > limit) {
            return tooLarge(limit);
        }
        // Byte by byte, because a copy may overlap what it writes: with "ab" in `out`, distance 2
        // and length 5 append "ababa", the later bytes read from those just added.
        for (size_t i = 0; i < length; ++i) {
            out.push_back(out[out.size() - distance]);
        }
    }
}

std::string inflateFixed(BitReader& in, std::vector<uint8_t>& out, size_t limit)
{
    // The fixed code: 8 bits for literals 0..143, 9 for 144..255, 7 for
    // 256..279 (the end and the shorter lengths), 8 for the rest.
    std::array<uint8_t, literalLengthCodes> lengths{};
    for (size_t s = 0; s < literalLengthCodes; ++s) {
        lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    }
    Huffman literals;
    // The result needs no test: 152 codes of 8 bits, 112 of 9 and 24 of 7 fill the code exactly.
    // All 288 symbols must take part, or the 9-bit codes would shift.
    buildHuffman(literals, lengths.data(), literalLengthCodes);
    lengths.fill(fixedDistanceBits);
    Huffman distances;
    // Only 30 of the 32 five-bit codes are given out; the other two decode to -1.
    buildHuffman(distances, lengths.data(), distanceCodes);
    return inflateCodes(in, out, limit, literals, distances);
}

std::string inflateDynamic(BitReader& in, std::vector<uint8_t>& out, size_t limit)
{
    size_t literalCount = takeBits(in, 5) + 257;
    size_t distanceCount = takeBits(in, 5) + 1;
    size_t codeLengthCount = takeBits(in, 4) + 4;
    if (in.bytes.ranOut) {
        return cutShort();
    }
    // Five bits can count up to 288 and 32, more than the `lengths` array below has room for.
    if (literalCount > mostDynamicLiteralCodes || distanceCount > distanceCodes) {
        return "a dynamic deflate block counts more codes than there are";
    }
    std::array<uint8_t, codeLengthCodes> codeLengthLengths{};
    for (size_t i = 0; i < codeLengthCount; ++i) {
        // Lengths not sent stay 0, without a code. With the smallest count, 4, only 16, 17, 18 and
        // 0 can have one.
        codeLengthLengths[codeLengthOrder[i]] = static_cast<uint8_t>(takeBits(in, 3));
    }
    Huffman codeLengths;
    if (!buildHuffman(codeLengths, codeLengthLengths.data(), codeLengthCodes)) {
        return "a dynamic deflate block's code length code is over-subscribed";
    }

    // Literal and distance lengths share one array because they are sent as one sequence, and a
    // repeat may run from the first into the second.
    std::array<uint8_t, mostDynamicLiteralCodes + distanceCodes> lengths{};
    size_t given = 0;
    while (given < literalCount + distanceCount) {
        int symbol = decodeSymbol(in, codeLengths);
        if (in.bytes.ranOut) {
            return cutShort();
        }
        if (symbol < 0) {
            return "a dynamic deflate block holds a code length code its table does not have";
        }
        if (symbol < repeatPrevious) {
            lengths[given++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t repeated = 0;
        size_t times = 0;
        if (symbol == repeatPrevious) {
            if (given == 0) {
                return "a dynamic deflate block repeats a code length before the first";
            }
            repeated = lengths[given - 1];
            times = 3 + takeBits(in, 2);
        } else if (symbol == repeatZero) {
            times = 3 + takeBits(in, 3);
        } else {  // zeros, long
            times = 11 + takeBits(in, 7);
        }
        // Tested before the writes, so a repeat cannot run past the counted lengths or the array.
        if (given + times > literalCount + distanceCount) {
            return "a dynamic deflate block gives more code lengths than it counts";
        }
        for (size_t i = 0; i < times; ++i) {
            lengths[given++] = repeated;
        }
    }
    // Without a code for 256, inflateCodes could never reach the end of the block.
    if (lengths[endOfBlock] == 0) {
        return "a dynamic deflate block has no code for its end";
    }
    Huffman literals;
    Huffman distances;
    // The distance lengths start right after the literalCount literal ones. They may all be 0: a
    // block of literals alone still decodes.
    if (!buildHuffman(literals, lengths.data(), literalCount) ||
        !buildHuffman(distances, lengths.data() + literalCount, distanceCount)) {
        return "a dynamic deflate block's code is over-subscribed";
    }
    return inflateCodes(in, out, limit, literals, distances);
}

}  // namespace

std::string inflate(ByteReader& input, std::vector<uint8_t>& out, size_t limit)
{
    BitReader in{input};
    bool last = false;
    while (!last) {
        last = takeBits(in, 1) != 0;
        uint32_t type = takeBits(in, 2);
        if (input.ranOut) {
            return cutShort();
        }
        std::string error;
        if (type == storedBlock) {
            error = inflateStored(in, out, limit);
        } else if (type == fixedBlock) {
            error = inflateFixed(in, out, limit);
        } else if (type == dynamicBlock) {
            error = inflateDynamic(in, out, limit);
        } else {
            return "a deflate block of the reserved type 3";
        }
        if (!error.empty()) {
            // Bits read past the end are zeros, and zeros may look like any
            // fault: the end of the data is what went wrong.
            return input.ranOut ? cutShort() : error;
        }
    }
    return {};
}
