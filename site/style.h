#pragma once
// The site's one stylesheet: plain pages, a light and a dark scheme that
// follow the reader's setting, monospace listings with line numbers.

#include <string_view>

std::string_view siteStyleSheet();
