#pragma once
// A definitions run over files held in memory: path -> text. A path that is
// not in the map cannot be opened, as a missing file.

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <map>
#include <optional>
#include <string>

#include "lister/definitions/definitions.h"

struct DefinitionsRun {
    std::map<std::string, std::string> files;
    NameTables names;
    std::string errors;
    int opens = 0;  // how often the reader asked for a file

    // Reads "GAMEDEFS" into fresh tables.
    void read()
    {
        clearNameTables(names);
        DefinitionsContext context{names, errors, [this](const std::string& path) {
                                       ++opens;
                                       LoadedFile file;
                                       auto found = files.find(path);
                                       if (found == files.end()) {
                                           file.error = LoadError::Open;
                                           file.systemError = ENOENT;
                                       } else {
                                           file.bytes.assign(found->second.begin(), found->second.end());
                                       }
                                       return file;
                                   }};
        loadDefinitions("GAMEDEFS", context);
    }
};

// What a run should leave: the named variables and objects (every other
// entry empty) and standard error.
struct ExpectedNames {
    std::map<int, std::string> vars;
    std::map<int, std::string> objects;
    std::string errors;
};

inline void expectNames(const DefinitionsRun& run, const ExpectedNames& expected)
{
    for (int number = 0; number < 256; ++number) {
        auto var = expected.vars.find(number);
        EXPECT_EQ(run.names.varNames[number],
                  var == expected.vars.end() ? std::nullopt : std::optional(var->second))
            << "variable " << number;
        auto object = expected.objects.find(number);
        EXPECT_EQ(run.names.objectNames[number],
                  object == expected.objects.end() ? std::nullopt : std::optional(object->second))
            << "object " << number;
    }
    EXPECT_EQ(run.errors, expected.errors);
}

// A test name made of a case's description: "blank before a comma" gives
// blank_before_a_comma. Every table of cases has a `what` field.
template <typename Case>
std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// Runs `gamedefs` alone.
inline DefinitionsRun readGamedefs(const std::string& gamedefs)
{
    DefinitionsRun run;
    run.files["GAMEDEFS"] = gamedefs;
    run.read();
    return run;
}
