#pragma once
// The search page: a box that finds, as one types, every message, word and
// name of the disk in the table of search-index.js (see search_index.h),
// each hit a link to where it stands. Plain JavaScript of the page's own.
// search.html?q=text opens it with the box filled, so a search can be
// linked, and the form in every page's header leads here.

#include <string>

// `comparison`: the site has the page of the differences from an older image.
std::string searchPageHtml(bool comparison);
