// Both listings of a room, in memory. The input is a 16-bit little-endian
// length, that many bytes of WORDS.BIN, and the room file in the rest. The
// room is listed twice: whole in memory, and through a flush with a tiny
// buffer while recording the named pieces; the texts must be the same, and
// every piece must lie inside it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_reader.h"
#include "lister/listing_out.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

namespace {

// Small enough that most listings are flushed many times, at odd places.
constexpr size_t tinyBuffer = 7;

NameTables namesWithSignatures()
{
    NameTables names;
    clearNameTables(names);
    names.actions[0] = {"say", {ArgType::MsgOfs}};
    names.actions[1] = {"set", {ArgType::Var, ArgType::Num}};
    names.actions[2] = {"give", {ArgType::Object, ArgType::MsgOfs, ArgType::Var, ArgType::Num}};
    names.actions[3] = {"gap", {ArgType::None, ArgType::Num}};
    names.actions[67] = {"last", {ArgType::MsgOfs, ArgType::MsgOfs}};
    names.varNames[5] = "score";
    names.objectNames[4] = "lamp";
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const NameTables names = namesWithSignatures();

    ByteReader in{std::span<const uint8_t>(data, size)};
    size_t wordsLength = in.le16();
    std::span<const uint8_t> wordsFile = in.take(std::min(wordsLength, in.remaining()));
    std::span<const uint8_t> roomFile = in.take(in.remaining());

    std::string problems;
    WordTable words = loadWords(wordsFile, problems);
    LoadedRoom room = loadRoom(roomFile);
    ListingOut whole;
    listRoom(room.areas, words, names, whole);

    std::string flushed;
    std::vector<NamedPiece> pieces;
    ListingOut streamed;
    streamed.flush = [&](std::string_view text) {
        flushed += text;
        return true;
    };
    streamed.bufferSize = tinyBuffer;
    streamed.pieces = &pieces;
    listRoom(room.areas, words, names, streamed);
    if (!finishListing(streamed) || flushed != whole.text) {
        __builtin_trap();
    }
    for (const NamedPiece& piece : pieces) {
        if (piece.offset > flushed.size() || piece.length > flushed.size() - piece.offset) {
            __builtin_trap();
        }
    }
    return 0;
}
