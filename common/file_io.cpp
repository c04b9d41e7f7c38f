#include "common/file_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

LoadedFile failed(LoadError error, int systemError)
{
    LoadedFile file;
    file.error = error;
    file.systemError = systemError;
    return file;
}

}  // namespace

LoadedFile loadFile(const char* path)
{
    FILE* in = std::fopen(path, "rb");
    if (in == nullptr) {
        return failed(LoadError::Open, errno);
    }
    // A directory opens on this platform but holds no bytes to read.
    struct stat info {};
    if (fstat(fileno(in), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(in);
        return failed(LoadError::Open, EISDIR);
    }
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) {
        size = std::ftell(in);
    }
    if (size < 0 || std::fseek(in, 0, SEEK_SET) != 0) {
        int error = errno;
        std::fclose(in);
        return failed(LoadError::Size, error);
    }

    LoadedFile file;
    try {
        file.bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        std::fclose(in);
        return failed(LoadError::Memory, ENOMEM);
    } catch (const std::length_error&) {
        std::fclose(in);
        return failed(LoadError::Memory, ENOMEM);
    }
    errno = 0;
    size_t got = std::fread(file.bytes.data(), 1, file.bytes.size(), in);
    int readError = errno;
    std::fclose(in);
    if (got != file.bytes.size()) {
        return failed(LoadError::ShortRead, readError);
    }
    return file;
}

int writeFile(const char* path, std::initializer_list<std::span<const uint8_t>> parts)
{
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return errno;
    }
    int error = 0;
    for (std::span<const uint8_t> part : parts) {
        if (error != 0 || part.empty()) {
            continue;
        }
        errno = 0;
        if (std::fwrite(part.data(), 1, part.size(), out) != part.size()) {
            error = errno != 0 ? errno : EIO;
        }
    }
    // Buffered bytes reach the disk only here, so a full disk often shows up
    // at the close rather than at a write.
    errno = 0;
    if (std::fclose(out) != 0 && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    return error;
}
