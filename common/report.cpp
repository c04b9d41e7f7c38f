#include "common/report.h"

#include <cstdio>
#include <cstring>

std::string systemErrorLine(const std::string& name, int error)
{
    return name + ": " + std::strerror(error) + "\n";
}

void reportSystemError(const std::string& name, int error)
{
    std::fputs(systemErrorLine(name, error).c_str(), stderr);
}
