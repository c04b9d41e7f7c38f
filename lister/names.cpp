#include "lister/names.h"

void clearNameTables(NameTables& names)
{
    names.varNames.fill(std::nullopt);
    names.objectNames.fill(std::nullopt);
    names.actions.fill(ActionSignature{});
}

std::string varName(const NameTables& names, uint8_t number)
{
    const auto& name = names.varNames[number];
    return name ? *name : "v" + std::to_string(number);
}

std::string objectName(const NameTables& names, uint8_t number)
{
    const auto& name = names.objectNames[number];
    return name ? *name : "o" + std::to_string(number);
}

std::string actionOpening(const NameTables& names, uint8_t code)
{
    const auto& name = names.actions[code].name;
    return name ? *name + "(" : "undefinedop" + std::to_string(code) + "(";
}

const std::string* findDefine(const NameTables& names, const std::string& text)
{
    for (const DefineEntry& entry : names.defines) {
        if (entry.name == text) {
            return &entry.value;
        }
    }
    return nullptr;
}
