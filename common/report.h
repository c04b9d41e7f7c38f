#pragma once
// Error reports. A file that cannot be opened, read or written is reported
// the way perror reports it: the name, a colon, a blank, the system's text
// for the error and a line break.

#include <string>

#include "common/file_io.h"

std::string systemErrorLine(const std::string& name, int error);

// Writes systemErrorLine to standard error.
void reportSystemError(const std::string& name, int error);

// Writes `text` to standard error as it is: nothing when it is empty.
void printError(const std::string& text);

// The line that tells why `file` did not load from `name`: perror's, or,
// for a stream that ran past the read limit, one that says so.
std::string loadFailureLine(const std::string& name, const LoadedFile& file);

// Whether `file` loaded; when it did not, says why on standard error, except
// when no buffer could be had for it, which ends the run silently.
bool loadedOrReported(const LoadedFile& file, const std::string& name);
