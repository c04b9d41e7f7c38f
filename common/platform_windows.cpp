#include "common/platform.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// How many fresh names createFileBeside tries before it gives up.
constexpr int temporaryNameAttempts = 100;

int createExclusive(const char* path)
{
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

// The file just created at `path` as a stream; when no stream can be had,
// the file is closed and removed again.
FILE* streamFor(int descriptor, const char* path)
{
    if (descriptor < 0) {
        return nullptr;
    }
    FILE* stream = _fdopen(descriptor, "wb");
    if (stream == nullptr) {
        int error = errno;
        _close(descriptor);
        _unlink(path);
        errno = error;
    }
    return stream;
}

size_t nameStart(const std::string& path)
{
    size_t separator = path.find_last_of("/\\:");
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

FILE* createNewFile(const char* path)
{
    return streamFor(createExclusive(path), path);
}

FILE* createFileBeside(const std::string& target, std::string& temporaryPath)
{
    // There is no mkstemp: names made of the process id and a count are
    // tried until one is new.
    size_t start = nameStart(target);
    std::string stem = target.substr(0, start) + "." + target.substr(start) + "." + std::to_string(_getpid()) + ".";
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        temporaryPath = stem + std::to_string(attempt);
        int descriptor = createExclusive(temporaryPath.c_str());
        if (descriptor >= 0) {
            FILE* stream = streamFor(descriptor, temporaryPath.c_str());
            if (stream == nullptr) {
                temporaryPath.clear();
            }
            return stream;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    temporaryPath.clear();
    return nullptr;
}

int moveOver(const std::string& from, const std::string& to)
{
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) {
        return 0;
    }
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

int writeAccess(const char* path)
{
    constexpr int writePermission = 2;  // _access's mode for "may be written"
    return _access(path, writePermission) == 0 ? 0 : errno;
}

OpenedFile describeOpenFile(FILE* file)
{
    struct _stat64 info {};
    if (_fstat64(_fileno(file), &info) != 0) {
        return {};
    }
    if ((info.st_mode & _S_IFMT) == _S_IFREG) {
        return {OpenedKind::Regular, static_cast<uint64_t>(info.st_size)};
    }
    return {(info.st_mode & _S_IFMT) == _S_IFDIR ? OpenedKind::Directory : OpenedKind::Stream, 0};
}

bool standardOutputIs(const char* path)
{
    // A file's identity is its volume's serial number and its 128-bit id
    // there; _stat gives no inode number on Windows. The named file is
    // opened to read nothing, sharing everything, so it stays free for any
    // other handle. (Wine gives a handle inherited from a Unix descriptor
    // no volume serial, so there the two never match.)
    constexpr int standardOutput = 1;
    const auto output = reinterpret_cast<HANDLE>(_get_osfhandle(standardOutput));
    FILE_ID_INFO outputId{};
    if (output == INVALID_HANDLE_VALUE ||
        GetFileInformationByHandleEx(output, FileIdInfo, &outputId, sizeof outputId) == 0) {
        return false;
    }
    HANDLE named = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        return false;
    }
    FILE_ID_INFO namedId{};
    const bool known = GetFileInformationByHandleEx(named, FileIdInfo, &namedId, sizeof namedId) != 0;
    CloseHandle(named);
    return known && outputId.VolumeSerialNumber == namedId.VolumeSerialNumber &&
           std::memcmp(outputId.FileId.Identifier, namedId.FileId.Identifier, sizeof namedId.FileId.Identifier) == 0;
}

bool standardOutputIsTerminal()
{
    return _isatty(_fileno(stdout)) != 0;
}

int withInterruptsHeld(const std::function<int()>& work)
{
    // Windows has no signal mask; Ctrl+C reaches a console program through a
    // handler thread of its own. A file being replaced may then stay behind
    // under its temporary name, never under the name a user reads.
    return work();
}

// As withInterruptsHeld, nothing to hold.
InterruptHold holdInterrupts()
{
    return {};
}

void admitPendingInterrupts(const InterruptHold&) {}

void releaseInterrupts(const InterruptHold&) {}

void occupyClosedStandardStreams()
{
    // The C runtime keeps descriptors 0 to 2 for the standard streams even
    // when the program has no console, so a new file never takes them.
}
