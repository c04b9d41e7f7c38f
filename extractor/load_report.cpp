/*
 * Words each load failure as one line for standard error. Some cases are worded here, with the
 * system's reason added when an error number was recorded; the others go to the shared helpers.
 */
#include "extractor/load_report.h"

#include <cstring>

#include "common/report.h"

std::string loadErrorLine(const std::string& path, const LoadedFile& file)
{
    auto reason = [&] { return file.systemError != 0 ? std::string(": ") + std::strerror(file.systemError) : ""; };
    switch (file.error) {
    case LoadError::None:
        return "";
    case LoadError::Open:
        return systemErrorLine(path, file.systemError);
    case LoadError::Size:
        return path + ": cannot take the image's length by seeking" + reason() + "\n";
    case LoadError::Memory:
        return path + ": cannot allocate a buffer for the whole image" + reason() + "\n";
    case LoadError::ShortRead:
        return path + ": short read: fewer bytes arrived than the image's length promised" + reason() + "\n";
    case LoadError::Read:
    case LoadError::TooLarge:
        return loadFailureLine(path, file);
    }
    // Every case returns, so only a value outside the listed enumerators gets here.
    return "";
}
