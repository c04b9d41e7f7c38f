#include "common/platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>

namespace {

// The file just created at `path` as a stream; when no stream can be had,
// the file is closed and removed again.
FILE* streamFor(int descriptor, const char* path)
{
    if (descriptor < 0) {
        return nullptr;
    }
    FILE* stream = fdopen(descriptor, "wb");
    if (stream == nullptr) {
        int error = errno;
        close(descriptor);
        unlink(path);
        errno = error;
    }
    return stream;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The signals that interrupt a run from outside.
constexpr int interruptSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t interruptSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : interruptSignalNumbers) {
        sigaddset(&signals, signal);
    }
    return signals;
}

std::string nameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FILE* createNewFile(const char* path)
{
    // "x": created exclusively (O_EXCL), with the permissions fopen gives.
    return std::fopen(path, "wbx");
}

FILE* createFileBeside(const std::string& target, std::string& temporaryPath)
{
    // mkstemp fills in the six Xs so that the name is new, and creates the
    // file readable and writable by its owner only.
    temporaryPath = directoryOf(target) + "." + nameOf(target) + ".XXXXXX";
    FILE* stream = streamFor(mkstemp(temporaryPath.data()), temporaryPath.c_str());
    if (stream == nullptr) {
        temporaryPath.clear();
    }
    return stream;
}

int moveOver(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int writeAccess(const char* path)
{
    return access(path, W_OK) == 0 ? 0 : errno;
}

OpenedFile describeOpenFile(FILE* file)
{
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) {
        return {};
    }
    if (S_ISREG(info.st_mode)) {
        return {OpenedKind::Regular, static_cast<uint64_t>(info.st_size)};
    }
    return {S_ISDIR(info.st_mode) ? OpenedKind::Directory : OpenedKind::Stream, 0};
}

bool standardOutputIs(const char* path)
{
    struct stat output {};
    struct stat named {};
    return fstat(STDOUT_FILENO, &output) == 0 && stat(path, &named) == 0 && output.st_dev == named.st_dev &&
           output.st_ino == named.st_ino;
}

bool standardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

int withInterruptsHeld(const std::function<int()>& work)
{
    const sigset_t interrupts = interruptSignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &interrupts, &before);
    int result = work();
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return result;
}

InterruptHold holdInterrupts()
{
    const sigset_t interrupts = interruptSignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &interrupts, &before);
    InterruptHold hold;
    for (size_t bit = 0; bit < std::size(interruptSignalNumbers); ++bit) {
        if (sigismember(&before, interruptSignalNumbers[bit]) == 1) {
            hold.heldBefore |= 1U << bit;
        }
    }
    return hold;
}

void admitPendingInterrupts(const InterruptHold& hold)
{
    sigset_t pending;
    if (sigpending(&pending) != 0) {
        return;
    }
    for (size_t bit = 0; bit < std::size(interruptSignalNumbers); ++bit) {
        if ((hold.heldBefore & 1U << bit) == 0 && sigismember(&pending, interruptSignalNumbers[bit]) == 1) {
            releaseInterrupts(hold);
            holdInterrupts();
            return;
        }
    }
}

void releaseInterrupts(const InterruptHold& hold)
{
    sigset_t released;
    sigemptyset(&released);
    for (size_t bit = 0; bit < std::size(interruptSignalNumbers); ++bit) {
        if ((hold.heldBefore & 1U << bit) == 0) {
            sigaddset(&released, interruptSignalNumbers[bit]);
        }
    }
    sigprocmask(SIG_UNBLOCK, &released, nullptr);
}

void occupyClosedStandardStreams()
{
    // open takes the lowest free descriptor, so each stand-in lands on the
    // descriptor that was found closed. Opened for reading only, it makes a
    // write fail with EBADF, as a write to a closed descriptor does.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            open("/dev/null", O_RDONLY);
        }
    }
}
