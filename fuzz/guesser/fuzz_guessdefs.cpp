// Guesses the signatures of any bytes read as rooms. The input is a run of
// rooms, each a 16-bit little-endian length and that many bytes; the last
// takes what is left. The guess is made with no definitions and with a few
// given, and its definitions file, read back by the lister's reader, must
// give exactly the guessed tables, with every line short enough for the
// reader.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_reader.h"
#include "guesser/guess.h"
#include "guesser/guessed_definitions.h"
#include "lister/definitions/definitions.h"

namespace {

// More rooms than this make a run too slow to fuzz many.
constexpr size_t mostRooms = 8;

// Code 0 prints a message and code 1 takes a number, as a GAMEDEFS gives.
NameTables givenTables()
{
    NameTables names;
    clearNameTables(names);
    names.actions[0] = {"print", {ArgType::MsgOfs}};
    names.actions[1] = {"set", {ArgType::Var, ArgType::Num}};
    return names;
}

NameTables readBack(const std::string& text)
{
    NameTables names;
    clearNameTables(names);
    std::string errors;
    DefinitionsContext context{names, errors, [&text](const std::string& path) {
                                   LoadedFile file;
                                   if (path == "GAMEDEFS") {
                                       file.bytes.assign(text.begin(), text.end());
                                   } else {
                                       file.error = LoadError::Open;
                                   }
                                   return file;
                               }};
    loadDefinitions("GAMEDEFS", context);
    if (!errors.empty()) {
        __builtin_trap();
    }
    return names;
}

void check(std::span<const RoomFile> rooms, const NameTables& given)
{
    const Guess guess = guessSignatures(rooms, given);
    const std::string text = guessedDefinitions(guess);
    size_t lineStart = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            if (at + 1 - lineStart > longestLine) {
                __builtin_trap();
            }
            lineStart = at + 1;
        }
    }
    const NameTables read = readBack(text);
    const NameTables intended = namesWithGuess(guess, given);
    for (size_t code = 0; code < numberedNames; ++code) {
        const bool guessedHere = !givenByDefinitions(given, code);
        if (guessedHere && (read.actions[code].name != intended.actions[code].name ||
                            read.actions[code].args != intended.actions[code].args)) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const NameTables given = givenTables();
    static const NameTables none = [] {
        NameTables names;
        clearNameTables(names);
        return names;
    }();

    ByteReader in{std::span<const uint8_t>(data, size)};
    std::vector<RoomFile> rooms;
    while (!in.atEnd() && rooms.size() < mostRooms) {
        const size_t length = in.le16();
        rooms.push_back({"RM." + std::to_string(rooms.size()), in.take(std::min(length, in.remaining()))});
    }
    check(rooms, none);
    check(rooms, given);
    return 0;
}
