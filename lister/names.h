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

// Empties the variable, object and action tables; the defines stay. Where
// a table has no name, the listing prints a numbered fallback.
void clearNameTables(NameTables& names);
