#include "lister/definitions/directives.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

// Every directive but #include has a keyword and two arguments.
constexpr size_t directiveTokens = 3;

struct TypeWord {
    std::string_view word;
    ArgType type;
};

constexpr std::array<TypeWord, 4> typeWords{{
    {"NUM", ArgType::Num},
    {"VAR", ArgType::Var},
    {"OBJECT", ArgType::Object},
    {"MSGOFS", ArgType::MsgOfs},
}};

// A number as strtol reads it with base 0.
long readNumber(const std::string& token)
{
    return std::strtol(token.c_str(), nullptr, 0);
}

// The table index that `token` gives, or a message naming `directive`.
std::optional<uint8_t> readTableNumber(const std::string& token, const char* directive,
                                       DefinitionsContext& context)
{
    long number = readNumber(token);
    if (number < 0 || number > 255) {
        context.errors += std::string(directive) + " can only take numbers 0 to 255\n";
        return std::nullopt;
    }
    return static_cast<uint8_t>(number);
}

// #object and #var: token 2 is the name, token 3 the number.
void nameEntry(std::span<const std::string> tokens, const char* directive, NameList& names,
               DefinitionsContext& context)
{
    if (tokens.size() != directiveTokens) {
        context.errors += std::string(directive) + " requires two arguments\n";
        return;
    }
    if (std::optional<uint8_t> number = readTableNumber(tokens[2], directive, context)) {
        names[*number] = tokens[1];
    }
}

std::optional<ArgType> typeOfWord(const std::string& piece)
{
    for (const TypeWord& typeWord : typeWords) {
        if (typeWord.word == piece) {
            return typeWord.type;
        }
    }
    return std::nullopt;
}

}  // namespace

void handleObject(std::span<const std::string> tokens, std::span<const KeywordEntry>,
                  DefinitionsContext& context)
{
    nameEntry(tokens, "#object", context.names.objectNames, context);
}

void handleVar(std::span<const std::string> tokens, std::span<const KeywordEntry>,
               DefinitionsContext& context)
{
    nameEntry(tokens, "#var", context.names.varNames, context);
}

void handleDefine(std::span<const std::string> tokens, std::span<const KeywordEntry>,
                  DefinitionsContext& context)
{
    if (tokens.size() != directiveTokens) {
        context.errors += "#define requires two arguments\n";
        return;
    }
    std::vector<DefineEntry>& defines = context.names.defines;
    for (DefineEntry& entry : defines) {
        if (entry.name == tokens[1]) {
            entry.value = tokens[2];
            return;
        }
    }
    if (defines.size() == maxDefines) {
        // No line break: the next message goes on on the same line.
        context.errors += "More than " + std::to_string(maxDefines) + " defines";
        return;
    }
    defines.push_back({tokens[1], tokens[2]});
}

void handleAction(std::span<const std::string> tokens, std::span<const KeywordEntry>,
                  DefinitionsContext& context)
{
    if (tokens.size() != directiveTokens) {
        context.errors += "#action requires two arguments\n";
        return;
    }
    std::optional<uint8_t> code = readTableNumber(tokens[2], "#action", context);
    if (!code) {
        return;
    }
    std::vector<std::string> pieces = tokenize(tokens[1], signatureTokenSets, maxSignaturePieces);
    if (pieces.empty()) {
        context.errors += "#action signature " + tokens[1] + " has no action name\n";
        return;
    }
    // A new definition replaces the whole signature: slots it does not give
    // are none, not what an earlier definition of the code left there.
    ActionSignature& action = context.names.actions[*code];
    action = ActionSignature{pieces[0], {}};
    for (size_t slot = 0; slot < actionArgSlots && slot + 1 < pieces.size(); ++slot) {
        const std::string& piece = pieces[slot + 1];
        std::optional<ArgType> type = typeOfWord(piece);
        if (!type) {
            context.errors += "Invalid action argument type " + piece + "\n";
            return;
        }
        action.args[slot] = *type;
    }
}
