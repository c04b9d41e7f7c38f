#pragma once
// The vocabulary page: every word code, all the words that share it and
// how many lines test it, then every word by the alphabet; and a page for
// each code with the lines of the rooms that test it in a said test.

#include <vector>

#include "lister/words.h"
#include "site/cross_reference.h"
#include "site/entry_pages.h"

// words.html first, then the page of each code. `comparison`: the site has
// the page of the differences from an older image.
std::vector<SiteFile> wordsPages(const WordTable& words, const CrossReference& uses, bool comparison);
