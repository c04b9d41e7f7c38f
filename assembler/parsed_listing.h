#pragma once
// A listing as read: each script a run of statements in the order they are
// printed, and the action and message areas built as the statements were
// read. Every number is resolved; every statement keeps its line, for the
// errors found after reading.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ScriptKind : uint8_t { Idle, Input };
constexpr size_t scriptKinds = 2;

enum class StatementKind : uint8_t {
    Call,    // a test that calls an action sequence: header, "{", actions, "}"
    Block,   // the header of a nested block: a condition, posn or ignore block
    Return,  // "return();"
    Close,   // "}", closing the innermost block
    Else,    // "} else {", closing it and opening the else branch
};

constexpr size_t maxOperands = 4;

struct Statement {
    StatementKind kind = StatementKind::Return;
    uint8_t opcode = 0;
    uint8_t operandCount = 0;
    std::array<uint8_t, maxOperands> operands{};  // posn bytes after the opcode, or a said test's second word
    bool hasConditions = false;  // all but ignore and return
    bool announcesElse = false;  // a call whose else marker announces a branch
    uint32_t conditionsStart = 0;  // in ParsedScript::conditions: variable and comparison bytes
    uint32_t conditionsLength = 0;
    uint32_t sequence = 0;         // a call's action sequence: its offset in the action area
    uint32_t firstAction = 0;      // a call's first action line in ParsedListing::actionLines
    uint32_t actionCount = 0;
    uint32_t elseCarrier = 0;      // "} else {": the call whose marker announces the branch
    size_t line = 0;
};

struct ParsedScript {
    std::vector<Statement> statements;
    std::vector<uint8_t> conditions;
};

// What is wrong, and where, in the listing.
struct AssemblyError {
    size_t line = 0;
    size_t column = 0;
    std::string message;
};

// Errors stop being collected here, as a compiler stops, since later ones
// often only follow from the first.
constexpr size_t maxErrors = 20;

struct ParsedListing {
    std::array<ParsedScript, scriptKinds> scripts;
    std::vector<uint8_t> actionArea;
    std::vector<uint8_t> messageArea;
    // The line of each action line, call after call (a listing read whole
    // from at most 256 MiB has fewer than 2^32 lines).
    std::vector<uint32_t> actionLines;
    std::vector<AssemblyError> errors;
    bool tooManyErrors = false;       // reading stopped at maxErrors
    // What is written all the same but likely not meant, such as a line
    // feed inside a message.
    std::vector<AssemblyError> warnings;
};

inline ParsedScript& scriptOf(ParsedListing& listing, ScriptKind kind)
{
    return listing.scripts[static_cast<size_t>(kind)];
}
