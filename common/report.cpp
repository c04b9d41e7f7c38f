/*
 * Composes error lines and writes them to standard error. Building a line is kept apart from
 * writing it, and loadedOrReported joins the two for a loaded file.
 */
#include "common/report.h"

#include <cerrno>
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

void printError(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string loadFailureLine(const std::string& name, const LoadedFile& file)
{
    if (file.error == LoadError::TooLarge) {
        return name + ": larger than " + streamReadLimitText + ", the most that is read from a pipe or device\n";
    }
    // A systemError of 0 carries no reason, and strerror(0) would describe no failure, so EIO
    // takes its place.
    return systemErrorLine(name, file.systemError != 0 ? file.systemError : EIO);
}

bool loadedOrReported(const LoadedFile& file, const std::string& name)
{
    if (file.error == LoadError::None) {
        return true;
    }
    if (file.error != LoadError::Memory) {
        printError(loadFailureLine(name, file));
    }
    return false;
}
