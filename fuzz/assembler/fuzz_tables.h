#pragma once
// The names and signatures both assembler harnesses list and read with:
// every argument type, a message twice in one signature, a gap before an
// argument, and names that hold the listing's own punctuation.

#include "lister/names.h"

inline NameTables fuzzNames()
{
    NameTables names;
    clearNameTables(names);
    names.actions[0] = {"say", {ArgType::MsgOfs}};
    names.actions[1] = {"set", {ArgType::Var, ArgType::Num}};
    names.actions[2] = {"give", {ArgType::Object, ArgType::MsgOfs, ArgType::Var, ArgType::Num}};
    names.actions[3] = {"gap", {ArgType::None, ArgType::Num}};
    names.actions[4] = {"two", {ArgType::MsgOfs, ArgType::MsgOfs}};
    names.actions[67] = {"last", {ArgType::Object}};
    names.varNames[5] = "score";
    names.varNames[6] = "a,b";
    names.varNames[7] = "v9";
    names.objectNames[4] = "lamp";
    names.objectNames[8] = "x)";
    return names;
}
