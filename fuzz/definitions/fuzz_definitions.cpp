// Reads any bytes as definitions. The input is split at its first
// "\n====\n": the part before is GAMEDEFS, the part after is served for
// every other path an #include names. Then every lookup is made, and a room
// that calls every action code is listed with the names and argument types
// the definitions gave.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lister/definitions/definitions.h"
#include "lister/listing_out.h"
#include "lister/room.h"
#include "lister/words.h"

namespace {

constexpr uint8_t highestActionCode = 67;
constexpr uint8_t actionEnd = 255;

// A room whose action area holds every action code, each followed by more
// argument bytes than any signature takes, and whose scripts call it from
// several offsets, with conditions on many variables.
std::vector<uint8_t> roomCallingEveryAction()
{
    std::vector<uint8_t> actions;
    for (int code = 0; code <= highestActionCode; ++code) {
        actions.push_back(static_cast<uint8_t>(code));
        actions.insert(actions.end(), {0, 1, 2, 0, 200, 255, 3, 0});
    }
    actions.push_back(actionEnd);
    std::vector<uint8_t> idle = {251, 0, 1, 77, 0x85, 254, 0, 0, 10, 20, 30, 40, 254, 9, 0, 255};
    std::vector<uint8_t> input = {7, 250, 254, 0x12, 0, 251, 254, 5, 0, 7, 8, 254, 1, 0, 255};
    std::vector<uint8_t> messages = {'h', 'i', 13, 'x', 0, '"', 0};
    std::vector<uint8_t> room = {
        static_cast<uint8_t>(actions.size()), static_cast<uint8_t>(actions.size() >> 8),
        static_cast<uint8_t>(idle.size()), 0, static_cast<uint8_t>(input.size()), 0,
        static_cast<uint8_t>(messages.size()), 0};
    for (const auto* area : {&actions, &idle, &input, &messages}) {
        room.insert(room.end(), area->begin(), area->end());
    }
    return room;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view separator = "\n====\n";
    size_t split = input.find(separator);
    std::string_view gamedefs = input.substr(0, split);
    std::string_view included =
        split == std::string_view::npos ? std::string_view() : input.substr(split + separator.size());

    NameTables names;
    clearNameTables(names);
    std::string errors;
    DefinitionsContext context{names, errors, [&](const std::string& path) {
                                   std::string_view text = path == "GAMEDEFS" ? gamedefs : included;
                                   LoadedFile file;
                                   file.bytes.assign(text.begin(), text.end());
                                   return file;
                               }};
    loadDefinitions("GAMEDEFS", context);

    // A name is a token, or a piece of one, and no token is empty.
    for (int number = 0; number < 256; ++number) {
        uint8_t byte = static_cast<uint8_t>(number);
        for (const auto* name : {&names.varNames[byte], &names.objectNames[byte],
                                 &names.actions[byte].name}) {
            if (name->has_value() && (*name)->empty()) {
                __builtin_trap();
            }
        }
        for (ArgType type : names.actions[byte].args) {
            if (type < ArgType::None || type > ArgType::MsgOfs) {
                __builtin_trap();
            }
        }
    }
    for (const DefineEntry& entry : names.defines) {
        if (findDefine(names, entry.name) == nullptr) {
            __builtin_trap();
        }
    }
    if (names.defines.size() > maxDefines) {
        __builtin_trap();
    }

    static const std::vector<uint8_t> roomFile = roomCallingEveryAction();
    static const WordTable words = [] {
        std::string problems;
        return loadWords({}, problems);
    }();
    ListingOut listing;
    listRoom(loadRoom(roomFile).areas, words, names, listing);
    return 0;
}
