#pragma once
// The names that the definitions file gives to variables, objects and
// actions, the argument types of each action, and the text substitutions.
// Filled while the definitions are read, only read while scripts print.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How an action reads each of its arguments from the action area.
enum class ArgType : int32_t {
    None = 0,
    Num = 1,     // 1 byte, a number
    Var = 2,     // 1 byte, a variable number
    Object = 3,  // 1 byte, an object number
    MsgOfs = 4,  // 2 bytes, offset into the message area
};

constexpr int actionArgSlots = 4;

struct ActionSignature {
    std::optional<std::string> name;
    std::array<ArgType, actionArgSlots> args{};  // all None
};

struct DefineEntry {
    std::string name;
    std::string value;
};

constexpr size_t maxDefines = 128;

// Variables, objects and actions are numbered by one byte of the room data.
constexpr size_t numberedNames = 256;
using NameList = std::array<std::optional<std::string>, numberedNames>;

struct NameTables {
    NameList varNames;
    NameList objectNames;
    std::array<ActionSignature, numberedNames> actions;
    std::vector<DefineEntry> defines;  // at most maxDefines, in the order made
};

// Empties the variable, object and action tables; the defines stay.
void clearNameTables(NameTables& names);

// The name to print, or the numbered fallback "v%d" / "o%d".
std::string varName(const NameTables& names, uint8_t number);
std::string objectName(const NameTables& names, uint8_t number);
// The start of an action line: the name and "(", or "undefinedop%d(".
std::string actionOpening(const NameTables& names, uint8_t code);

// The value of the first define whose name equals `text` exactly, or null.
const std::string* findDefine(const NameTables& names, const std::string& text);
