#pragma once
// The names of variables, objects and actions as the listings print them:
// the GAMEDEFS name, or the numbered fallback the lister prints in its place.

#include <cstdint>
#include <string>

#include "lister/names.h"

std::string variableName(const NameTables& names, uint8_t number);
std::string objectName(const NameTables& names, uint8_t number);
std::string actionName(const NameTables& names, uint8_t code);

// The signature as GAMEDEFS would write it: "give(OBJECT, VAR)".
std::string signature(const NameTables& names, uint8_t code);
