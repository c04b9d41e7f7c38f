// Reading a full definitions file: every variable, object and action named,
// the define table full, so every token is compared with 128 define names.

#include <benchmark/benchmark.h>

#include <string>

#include "lister/definitions/definitions.h"

namespace {

// The defines come first, so that the table is already full when the 768 lines after them are
// read.
std::string fullGamedefs()
{
    std::string text = "[ a definitions file that fills every table\n";
    for (int n = 0; n < 128; ++n) {
        text += "#define ROOM" + std::to_string(n) + " " + std::to_string(n) + "\n";
    }
    for (int n = 0; n < 256; ++n) {
        std::string number = std::to_string(n);
        text += "#var score" + number + " " + number + " [points]\n";
        // The remainder keeps the value to one digit after 0x: object 17 gets 0x7.
        text += "#object (brass lamp " + number + ") 0x" + std::to_string(n % 10) + "\n";
        text += "#action give" + number + "(NUM, OBJECT, VAR, MSGOFS) " + number + "\n";
    }
    return text;
}

void readFullDefinitions(benchmark::State& state)
{
    std::string text = fullGamedefs();
    // Serves the same text from memory whatever name is asked for, so no disk access is timed.
    FileOpener open = [&](const std::string&) {
        LoadedFile file;
        file.bytes.assign(text.begin(), text.end());
        return file;
    };
    for (auto _ : state) {
        // New tables for each run, so that none starts with the names of the run before; clearing
        // them is timed too.
        NameTables names;
        clearNameTables(names);
        std::string errors;
        DefinitionsContext context{names, errors, open};
        loadDefinitions("GAMEDEFS", context);
        benchmark::DoNotOptimize(names);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(readFullDefinitions);

}  // namespace
