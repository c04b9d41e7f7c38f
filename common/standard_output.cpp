/*
 * Writes to standard output and turns stdio failures into errno values, with 0 for success.
 */
#include "common/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "common/report.h"

namespace {

// Relies on the caller clearing errno before the stdio call; otherwise an older code could come
// back.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

}  // namespace

int writeStandardOutput(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        return lastError();
    }
    return 0;
}

int flushStandardOutput()
{
    errno = 0;
    // ferror also catches a failed earlier write that this flush need not repeat.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return lastError();
    }
    return 0;
}

void reportStandardOutputFailure(int error)
{
    if (error != EPIPE) {
        reportSystemError("standard output", error);
    }
}

bool printOnStandardOutput(std::string_view text)
{
    int error = writeStandardOutput(text);
    if (error == 0) {
        error = flushStandardOutput();
    }
    if (error != 0) {
        reportStandardOutputFailure(error);
        return false;
    }
    return true;
}
