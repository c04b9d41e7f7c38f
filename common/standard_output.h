#pragma once
// Standard output, checked. A listing or a warning that never reaches its
// reader is a failed run: a full disk behind `> file`, a closed descriptor
// (`>&-`), a reader that went away.

#include <string_view>

// Writes `text` to standard output. Returns 0, or the errno of the failure.
int writeStandardOutput(std::string_view text);

// Flushes what standard output still holds, at the end of the run or before
// the run goes on to other work. Returns 0, or the errno of the failure.
int flushStandardOutput();

// Reports a failure of standard output as perror does ("standard output:
// No space left on device"). A reader that went away (EPIPE) is not
// reported: the run ends quietly, as a Unix filter ends under `head`.
void reportStandardOutputFailure(int error);

// Writes `text` and flushes it, before the run goes on to write its files.
// False when standard output failed, which has been reported.
bool printOnStandardOutput(std::string_view text);
