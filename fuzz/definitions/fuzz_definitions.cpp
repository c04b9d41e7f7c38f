// Reads any bytes as definitions. The input is split at its first
// "\n====\n": the part before is GAMEDEFS, the part after is served for
// every other path an #include names. Then every lookup is made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lister/definitions.h"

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
        if (varName(names, byte).empty() || objectName(names, byte).empty() ||
            actionOpening(names, byte).size() < 2) {
            __builtin_trap();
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
    return 0;
}
