#pragma once
// What to say when the image cannot be loaded.

#include <string>

#include "common/file_io.h"

// The line for standard error that explains why `file` did not load from
// `path`; empty when it loaded.
std::string loadErrorLine(const std::string& path, const LoadedFile& file);
