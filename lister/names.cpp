/*
 * Empties the numbered name tables; an emptied action also gets its argument types back to None.
 */
#include "lister/names.h"

void clearNameTables(NameTables& names)
{
    names.varNames.fill(std::nullopt);
    names.objectNames.fill(std::nullopt);
    names.actions.fill(ActionSignature{});
}
