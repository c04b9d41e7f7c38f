/*
 * Picks the name to show for a number: the one in the tables, or else a fallback with the number
 * appended, so an unnamed variable 7 is v7.
 */
#include "site/shown_names.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

// Indexed by the value of ArgType, so the order must follow that enum; `signature` skips None
// before its empty word is used.
constexpr std::array<std::string_view, 5> argTypeWords = {"", "NUM", "VAR", "OBJECT", "MSGOFS"};

std::string shownName(const std::optional<std::string>& name, std::string_view fallback, uint8_t number)
{
    return name ? *name : std::string(fallback) + std::to_string(number);
}

}  // namespace

std::string variableName(const NameTables& names, uint8_t number)
{
    return shownName(names.varNames[number], "v", number);
}

std::string objectName(const NameTables& names, uint8_t number)
{
    return shownName(names.objectNames[number], "o", number);
}

std::string actionName(const NameTables& names, uint8_t code)
{
    return shownName(names.actions[code].name, "undefinedop", code);
}

std::string signature(const NameTables& names, uint8_t code)
{
    std::string text = actionName(names, code) + "(";
    bool first = true;
    for (ArgType type : names.actions[code].args) {
        // Passed over before the comma is added, so OBJECT, None, VAR gives "OBJECT, VAR".
        if (type == ArgType::None) {
            continue;
        }
        if (!first) {
            text += ", ";
        }
        text += argTypeWords[static_cast<size_t>(type)];
        first = false;
    }
    return text + ")";
}
