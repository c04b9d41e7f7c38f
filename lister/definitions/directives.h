#pragma once
// The naming directives of the definitions file. Each takes the line's
// tokens after define substitution, keyword first:
//
//   #object name number     names an object        (ObjectNames)
//   #var name number        names a variable       (VarNames)
//   #define name value      a text substitution    (defines)
//   #action signature code  names an action and the types of its arguments
//
// Numbers are read with automatic base: 0x10 is 16, 010 is 8, 08 is 0, and
// a word is 0. Every fault is a message in the context's errors; the tables
// stay as they were unless the message says otherwise.

#include <cstddef>
#include <span>
#include <string>

#include "lister/definitions/context.h"
#include "lister/definitions/tokenize.h"

// A signature is split into its pieces with these sets: commas and
// parentheses separate, blanks are passed over only where a piece starts.
// The first piece is the name, the next four the argument types.
constexpr TokenSets signatureTokenSets{",()", "\t (,)", "", ""};
constexpr size_t maxSignaturePieces = 16;

void handleObject(std::span<const std::string> tokens, std::span<const KeywordEntry> table,
                  DefinitionsContext& context);
void handleVar(std::span<const std::string> tokens, std::span<const KeywordEntry> table,
               DefinitionsContext& context);
void handleDefine(std::span<const std::string> tokens, std::span<const KeywordEntry> table,
                  DefinitionsContext& context);
void handleAction(std::span<const std::string> tokens, std::span<const KeywordEntry> table,
                  DefinitionsContext& context);
