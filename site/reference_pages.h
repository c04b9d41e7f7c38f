#pragma once
// The cross-reference pages: every variable, object and action that a room
// uses, its name from GAMEDEFS and how often it is used, one row each on
// its overview page (variables.html, ...), and a page of its own with each
// line that uses it, split by how (variables/v12.html, ...).
// `comparison`, here and in the other pages: the site has the page of the
// differences from an older image.

#include <vector>

#include "lister/names.h"
#include "site/cross_reference.h"
#include "site/entry_pages.h"
#include "site/guessed_signatures.h"

// Each gives the overview page first, then the pages of its entries.
std::vector<SiteFile> variablesPages(const CrossReference& uses, const NameTables& names, bool comparison);
std::vector<SiteFile> objectsPages(const CrossReference& uses, const NameTables& names, bool comparison);
// `guessed`: the signatures that were guessed, when some were; null else.
std::vector<SiteFile> actionsPages(const CrossReference& uses, const NameTables& names,
                                   const GuessedSignatures* guessed, bool comparison);
