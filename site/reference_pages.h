#pragma once
// The cross-reference pages: every variable, object and action that a room
// uses, its name from GAMEDEFS, and each line that uses it, split by how.
// `comparison`, here and in the other pages: the site has the page of the
// differences from an older image.

#include <string>

#include "lister/names.h"
#include "site/cross_reference.h"
#include "site/guessed_signatures.h"

std::string variablesPageHtml(const CrossReference& uses, const NameTables& names, bool comparison);
std::string objectsPageHtml(const CrossReference& uses, const NameTables& names, bool comparison);
// `guessed`: the signatures that were guessed, when some were; null else.
std::string actionsPageHtml(const CrossReference& uses, const NameTables& names, const GuessedSignatures* guessed,
                            bool comparison);

// The lines as a list of links into the room pages, each with its text.
// `root` leads from the page to the site's top.
void appendUses(std::string& out, const Uses& uses, std::string_view root);
