#pragma once
// The few file and process calls that standard C++ does not offer and that
// differ between systems. platform_posix.cpp serves Linux and the other
// POSIX systems; platform_windows.cpp serves Windows. Nothing else in the
// kit calls the operating system directly.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Creates `path` for writing raw bytes, failing with EEXIST where a file of
// that name is already there. Null, with errno set, on failure.
FILE* createNewFile(const char* path);

// Creates a file of a fresh name in the directory of `target`, for writing
// raw bytes, and stores that name in `temporaryPath`. The name starts with a
// dot and the target's own name, so a listing shows whose it is. Null, with
// errno set, on failure.
FILE* createFileBeside(const std::string& target, std::string& temporaryPath);

// Puts the file `from` in the place of `to` in one step: a reader of `to`
// sees the old file or the new one, never a mixture. 0, or errno.
int moveOver(const std::string& from, const std::string& to);

// Whether this process may write to the existing file `path`: 0, or the
// errno (EACCES) that opening it for writing would give.
int writeAccess(const char* path);

// What an open file is, asked of the open file itself, so that no name is
// looked up twice: a regular file, whose size is known (and given) and which
// can seek; a directory; or a stream (a pipe, a FIFO, a terminal, a device).
enum class OpenedKind { Regular, Directory, Stream };
struct OpenedFile {
    OpenedKind kind = OpenedKind::Stream;
    uint64_t size = 0;  // a regular file's size in bytes
};
OpenedFile describeOpenFile(FILE* file);

// Whether standard output is the file `path` itself (the same file on the
// same device, whatever the name): a shell's "> path" has emptied it before
// the program started. False when either of them cannot be looked at.
bool standardOutputIs(const char* path);

// Whether standard output is a terminal (a console on Windows), where
// colour codes are read as colours rather than kept as text.
bool standardOutputIsTerminal();

// Runs `work` with the signals that interrupt a run from outside (SIGINT,
// SIGTERM, SIGHUP) held back; one that arrives meanwhile takes effect as soon
// as `work` returns. Returns what `work` returns.
int withInterruptsHeld(const std::function<int()>& work);

// The same hold kept for a run of many files, at the cost of one look
// between two files instead of two changes of the mask for each:
// holdInterrupts holds them and remembers which were held already;
// admitPendingInterrupts lets one that arrived meanwhile take effect (it
// ends the run as it would have) and keeps the hold; releaseInterrupts
// restores the mask as it was, so that one still waiting takes effect.
struct InterruptHold {
    unsigned heldBefore = 0;  // one bit for each signal that was held already
};
InterruptHold holdInterrupts();
void admitPendingInterrupts(const InterruptHold& hold);
void releaseInterrupts(const InterruptHold& hold);

// Gives every closed standard descriptor (0, 1, 2) a stand-in that refuses
// writes, so that no file the run opens later takes its place and receives
// text meant for the console. Called first thing in main.
void occupyClosedStandardStreams();
