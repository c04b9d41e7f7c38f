/*
 * Unpacks a gzip file member by member into one buffer. gunzip calls gunzipMember until the reader
 * is at its end; each call reads a header, lets inflate append the data, then checks the trailer.
 * Reader, buffer and limit are shared, so the limit holds for the sum of all members.
 */
#include "importer/gzip.h"

#include <array>

#include "common/byte_reader.h"
#include "importer/inflate.h"

namespace {

constexpr uint8_t gzipId1 = 0x1F;
constexpr uint8_t gzipId2 = 0x8B;
constexpr uint8_t deflateMethod = 8;

// Header flags.
constexpr uint8_t flagHeaderCrc = 0x02;
constexpr uint8_t flagExtra = 0x04;
constexpr uint8_t flagName = 0x08;
constexpr uint8_t flagComment = 0x10;
constexpr uint8_t flagsReserved = 0xE0;

constexpr size_t timeExtraFlagsAndSystem = 6;  // MTIME, XFL, OS
constexpr size_t headerCrcSize = 2;

// CRC-32 as gzip computes it: the reflected polynomial 0xEDB88320.
constexpr uint32_t crcPolynomial = 0xEDB88320;

constexpr std::array<uint32_t, 256> crcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < table.size(); ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            // One step per bit, lowest first. For n = 0x80 seven shifts bring the bit down to 1,
            // and the eighth step leaves the polynomial itself.
            c = (c & 1) != 0 ? crcPolynomial ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crcOfByte = crcTable();

uint32_t crc32(std::span<const uint8_t> bytes)
{
    // The register starts as all ones and is inverted at the end, so no bytes at all give 0.
    uint32_t crc = 0xFFFFFFFF;
    for (uint8_t byte : bytes) {
        crc = crcOfByte[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFF;
}

// Moves past a zero-terminated string.
void skipString(ByteReader& in)
{
    while (in.u8() != 0 && !in.ranOut) {
    }
}

std::string cutShort()
{
    return "the gzip stream is cut short";
}

// One member: header, deflate data, CRC-32 and size of what it holds.
std::string gunzipMember(ByteReader& in, std::vector<uint8_t>& out, size_t limit)
{
    // `out` may already hold earlier members; the CRC and size below cover only what is appended
    // from here.
    size_t memberStart = out.size();
    uint8_t id1 = in.u8();
    uint8_t id2 = in.u8();
    uint8_t method = in.u8();
    uint8_t flags = in.u8();
    in.skip(timeExtraFlagsAndSystem);
    if (in.ranOut) {
        return cutShort();
    }
    if (id1 != gzipId1 || id2 != gzipId2) {
        return "bytes after the gzip stream that are no gzip member";
    }
    if (method != deflateMethod) {
        return "gzip compression method " + std::to_string(method) + ", not 8 (deflate)";
    }
    if ((flags & flagsReserved) != 0) {
        return "gzip header flags with reserved bits set";
    }
    if ((flags & flagExtra) != 0) {
        // The field's own 16-bit length comes first. The optional parts have a fixed order, extra
        // field, name, comment, header CRC, so these tests must keep it.
        in.skip(in.le16());
    }
    if ((flags & flagName) != 0) {
        skipString(in);
    }
    if ((flags & flagComment) != 0) {
        skipString(in);
    }
    if ((flags & flagHeaderCrc) != 0) {
        in.skip(headerCrcSize);
    }
    if (in.ranOut) {
        return cutShort();
    }
    std::string error = inflate(in, out, limit);
    if (!error.empty()) {
        return error;
    }
    // inflate has left the reader on the first whole byte after the deflate data, which is where
    // the trailer begins.
    uint32_t expectedCrc = in.le32();
    uint32_t expectedSize = in.le32();
    if (in.ranOut) {
        return cutShort();
    }
    std::span<const uint8_t> member(out.data() + memberStart, out.size() - memberStart);
    if (crc32(member) != expectedCrc) {
        return "the gzip stream's CRC-32 does not match what it unpacks to: the file is damaged";
    }
    // The trailer holds the size modulo 2^32, hence the cast before comparing.
    if (static_cast<uint32_t>(member.size()) != expectedSize) {
        return "the gzip stream unpacks to " + std::to_string(member.size()) + " bytes, not the " +
               std::to_string(expectedSize) + " it says";
    }
    return {};
}

}  // namespace

bool beginsAsGzip(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 2 && bytes[0] == gzipId1 && bytes[1] == gzipId2;
}

Gunzipped gunzip(std::span<const uint8_t> file, size_t limit)
{
    Gunzipped result;
    ByteReader in{file};
    while (!in.atEnd()) {
        result.error = gunzipMember(in, result.bytes, limit);
        if (!result.error.empty()) {
            // One bad member discards the output of the good ones before it too.
            result.bytes.clear();
            return result;
        }
    }
    return result;
}
