#pragma once
// Error reports. A file that cannot be opened, read or written is reported
// the way perror reports it: the name, a colon, a blank, the system's text
// for the error and a line break.

#include <string>

std::string systemErrorLine(const std::string& name, int error);

// Writes systemErrorLine to standard error.
void reportSystemError(const std::string& name, int error);
