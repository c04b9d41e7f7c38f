// Stand-in for the definitions reader: it only opens the file and reports
// when it cannot. Reading the directives is the full reader's work, which
// lives with the directive handlers and replaces this file.

#include "lister/definitions.h"

#include "common/report.h"

void loadDefinitions(const std::string& path, DefinitionsContext& context)
{
    LoadedFile file = context.open(path);
    if (file.error != LoadError::None && file.error != LoadError::Memory) {
        context.errors += systemErrorLine(path, file.systemError);
    }
}
