#pragma once
// The vocabulary page: every word code, all the words that share it, and
// the lines of the rooms that test it in a said test.

#include <string>

#include "lister/words.h"
#include "site/cross_reference.h"

// `comparison`: the site has the page of the differences from an older image.
std::string wordsPageHtml(const WordTable& words, const CrossReference& uses, bool comparison);
