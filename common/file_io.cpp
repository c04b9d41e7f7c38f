#include "common/file_io.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "common/platform.h"

namespace {

// A pipe's bytes are gathered in a buffer that starts at this size and
// doubles as it fills.
constexpr size_t firstStreamBuffer = size_t{64} << 10;

// A file of at most this many bytes is written with one write, whatever
// its parts.
constexpr size_t gatheredWriteSize = size_t{64} << 10;

LoadedFile failed(LoadError error, int systemError)
{
    LoadedFile file;
    file.error = error;
    file.systemError = systemError;
    return file;
}

int lastError()
{
    return errno != 0 ? errno : EIO;
}

// A regular file: one read of exactly the size the open file tells.
LoadedFile readSized(FILE* in, uint64_t size)
{
    LoadedFile file;
    try {
        if (size > file.bytes.max_size()) {
            return failed(LoadError::Memory, ENOMEM);
        }
        file.bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return failed(LoadError::Memory, ENOMEM);
    } catch (const std::length_error&) {
        return failed(LoadError::Memory, ENOMEM);
    }
    errno = 0;
    if (std::fread(file.bytes.data(), 1, file.bytes.size(), in) != file.bytes.size()) {
        return failed(LoadError::ShortRead, errno);
    }
    return file;
}

// A pipe, FIFO or device: read until it ends, or until it has sent one byte
// more than the limit, which tells a stream that is too long from one that
// fills the limit exactly.
LoadedFile readToEnd(FILE* in)
{
    LoadedFile file;
    size_t filled = 0;
    errno = 0;
    try {
        for (;;) {
            size_t capacity = std::min(std::max(2 * filled, firstStreamBuffer), streamReadLimit + 1);
            file.bytes.resize(capacity);
            filled += std::fread(file.bytes.data() + filled, 1, capacity - filled, in);
            if (filled < capacity) {
                break;  // the end of the stream, or a failed read
            }
            if (filled > streamReadLimit) {
                return failed(LoadError::TooLarge, 0);
            }
        }
    } catch (const std::bad_alloc&) {
        return failed(LoadError::Memory, ENOMEM);
    }
    if (std::ferror(in)) {
        return failed(LoadError::Read, lastError());
    }
    file.bytes.resize(filled);
    return file;
}

using Parts = std::initializer_list<std::span<const uint8_t>>;

// Writes `parts` to `out` and closes it. The stream never sizes a buffer
// of its own by a look at the file: parts that fit in `gathered` go to the
// file together in one write at the flush, larger ones each in one write of
// their own, with no copy on the way.
int writeParts(FILE* out, Parts parts)
{
    std::array<char, gatheredWriteSize> gathered;
    size_t total = 0;
    for (std::span<const uint8_t> part : parts) {
        total += part.size();
    }
    if (total <= gathered.size()) {
        std::setvbuf(out, gathered.data(), _IOFBF, gathered.size());
    } else {
        std::setvbuf(out, nullptr, _IONBF, 0);
    }
    int error = 0;
    for (std::span<const uint8_t> part : parts) {
        if (error != 0 || part.empty()) {
            continue;
        }
        errno = 0;
        if (std::fwrite(part.data(), 1, part.size(), out) != part.size()) {
            error = lastError();
        }
    }
    // Gathered bytes reach the file only at the flush, so a full disk often
    // shows up there rather than at a write. The flush is its own checked
    // step because some C runtimes let fclose succeed when its flush fails.
    errno = 0;
    if (error == 0 && std::fflush(out) != 0) {
        error = lastError();
    }
    errno = 0;
    if (std::fclose(out) != 0 && error == 0) {
        error = lastError();
    }
    return error;
}

int writeInPlace(const char* path, Parts parts)
{
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return errno;
    }
    return writeParts(out, parts);
}

// `out` is the file just created as `path`; a file that fails is removed
// again, so the name stays free.
int writeNewFile(FILE* out, const char* path, Parts parts)
{
    int error = writeParts(out, parts);
    if (error != 0) {
        std::remove(path);
    }
    return error;
}

int replaceFile(const char* path, std::filesystem::perms permissions, Parts parts)
{
    std::string temporaryPath;
    FILE* out = createFileBeside(path, temporaryPath);
    if (out == nullptr) {
        // A directory that takes no new names may still let its files be
        // rewritten, as they always could be.
        return errno == EACCES || errno == EPERM ? writeInPlace(path, parts) : errno;
    }
    std::error_code permissionError;
    std::filesystem::permissions(temporaryPath, permissions, std::filesystem::perm_options::replace,
                                 permissionError);
    int error = writeParts(out, parts);
    if (error == 0 && permissionError) {
        error = permissionError.value();
    }
    if (error == 0) {
        error = moveOver(temporaryPath, path);
    }
    if (error != 0) {
        std::remove(temporaryPath.c_str());
    }
    return error;
}

}  // namespace

LoadedFile loadFile(const char* path)
{
    FILE* in = std::fopen(path, "rb");
    if (in == nullptr) {
        // Some systems refuse to open a directory ("Permission denied");
        // others open it, and the open file says what it is.
        int error = errno;
        std::error_code ignored;
        if ((error == EACCES || error == EPERM) && std::filesystem::is_directory(path, ignored)) {
            error = EISDIR;
        }
        return failed(LoadError::Open, error);
    }
    // Unbuffered: the bytes are read straight into the file's buffer, and
    // no buffer of the stream's own is sized by a look at the file.
    std::setvbuf(in, nullptr, _IONBF, 0);
    LoadedFile file;
    const OpenedFile opened = describeOpenFile(in);
    switch (opened.kind) {
    case OpenedKind::Regular:
        file = readSized(in, opened.size);
        break;
    case OpenedKind::Directory:
        file = failed(LoadError::Open, EISDIR);
        break;
    case OpenedKind::Stream:
        file = readToEnd(in);
        break;
    }
    std::fclose(in);
    return file;
}

ExistingFile inspectExistingFile(const char* path, size_t startBytes)
{
    ExistingFile existing;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return existing;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        existing.kind = ExistingKind::Other;
        return existing;
    }
    existing.kind = ExistingKind::Regular;
    FILE* in = std::fopen(path, "rb");
    if (in == nullptr) {
        existing.systemError = errno;
        return existing;
    }
    existing.start.resize(startBytes);
    errno = 0;
    existing.start.resize(std::fread(existing.start.data(), 1, startBytes, in));
    if (std::ferror(in)) {
        existing.systemError = lastError();
    }
    std::fclose(in);
    return existing;
}

namespace {

int writeWhole(const char* path, Parts parts)
{
    // Most names are new (a first extraction into an empty folder), so
    // creating comes first, and only a name that is taken is looked at.
    if (FILE* out = createNewFile(path)) {
        return writeNewFile(out, path, parts);
    }
    int createError = errno;
    // A directory is refused as POSIX refuses it; Windows would say
    // only "Permission denied".
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return EISDIR;
    }
    if (createError != EEXIST) {
        return createError;
    }
    std::filesystem::file_status target = std::filesystem::symlink_status(path, ignored);
    if (target.type() == std::filesystem::file_type::regular) {
        // A file the user may not write stays protected, though the
        // folder would let a new file take its name.
        if (int denied = writeAccess(path); denied != 0) {
            return denied;
        }
        return replaceFile(path, target.permissions(), parts);
    }
    return writeInPlace(path, parts);
}

}  // namespace

int writeFile(const char* path, Parts parts)
{
    return withInterruptsHeld([&] { return writeWhole(path, parts); });
}

int writeFileInHold(const InterruptHold& hold, const char* path, Parts parts)
{
    admitPendingInterrupts(hold);
    return writeWhole(path, parts);
}
