// The reader over real files, opened relative to the current directory.

#include <gtest/gtest.h>

#include <filesystem>

#include "lister/definitions/definitions.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the reader with the current directory moved into `dir`.
struct RunIn {
    // `previous` is initialised before the body runs, so it holds the directory from before the
    // change. The tables are cleared before loading, since the reader adds to what they hold.
    explicit RunIn(const TempDir& dir) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir.path());
        clearNameTables(names);
        DefinitionsContext context{names, errors,
                                   [](const std::string& path) { return loadFile(path.c_str()); }};
        loadDefinitions("GAMEDEFS", context);
    }
    // The current directory belongs to the whole process, so it has to be put back for later
    // tests. Declare a RunIn after its TempDir: it is then destroyed first and leaves the
    // directory before the TempDir goes away.
    ~RunIn() { std::filesystem::current_path(previous); }

    std::filesystem::path previous;
    NameTables names;
    std::string errors;
};

TEST(DefinitionFiles, IncludesAreOpenedFromTheCurrentDirectory)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "defs");
    dir.write("GAMEDEFS", "#include defs/actions\n#var score 3\n");
    // "defs/objects", not "objects": the path does not follow the includer.
    dir.write("defs/actions", "#action give(NUM,OBJECT) 12\r\n#include defs/objects\r\n");
    dir.write("defs/objects", "#object lamp 5\n");
    RunIn run(dir);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.names.varNames[3], "score");
    EXPECT_EQ(run.names.objectNames[5], "lamp");
    EXPECT_EQ(run.names.actions[12].name, "give");
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(run.names.actions[12].args,
              (std::array{ArgType::Num, ArgType::Object, ArgType::None, ArgType::None}));
}

TEST(DefinitionFiles, UnopenableFilesAreReportedAsTheSystemSaysAndReadingGoesOn)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "adir");
    dir.write("GAMEDEFS", "#include adir\n#include missing\n#var after 1\n");
    RunIn run(dir);
    EXPECT_EQ(run.errors, "adir: Is a directory\nmissing: No such file or directory\n");
    EXPECT_EQ(run.names.varNames[1], "after");

    // A second run nests in the first: its `previous` is `dir`, which still exists when `none` is
    // destroyed, and `run` then restores the original directory.
    TempDir empty;
    RunIn none(empty);
    EXPECT_EQ(none.errors, "GAMEDEFS: No such file or directory\n");
}

}  // namespace
