// Both listings of a room, in memory. The input is a 16-bit little-endian
// length, that many bytes of WORDS.BIN, and the room file in the rest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/byte_reader.h"
#include "lister/listing.h"
#include "lister/names.h"
#include "lister/room.h"
#include "lister/words.h"

namespace {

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
    std::string out;
    listRoom(room.areas, words, names, out);
    return 0;
}
