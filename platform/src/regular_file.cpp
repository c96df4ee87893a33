// SPDX-License-Identifier: MIT
#include "lumora/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace lumora {

namespace {

// Reads into *contents until the end of the file or atMost bytes. False with
// the reason on a read error.
bool readUpTo(int fd, std::size_t atMost, std::string* contents, std::string* error) {
    contents->clear();
    char buffer[65536];
    // Stops at the limit without telling whether more follows; callers that care ask for one byte
    // more than they accept.
    while (contents->size() < atMost) {
        const std::size_t room = atMost - contents->size();
        const ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
        // A read interrupted by a signal has delivered nothing and is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        contents->append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

std::string tooLarge(std::size_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

// Checks the type on the open descriptor, not on the path, so the file that was checked is the one
// that gets read. The caller owns the returned descriptor. On failure the result is -1, with the
// reason in *error and in errno. size may be null.
int openRegularFile(const std::string& path, std::string* error, std::uint64_t* size) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait forever before its type
    // could be checked. O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is kept aside because the calls that follow may change it.
        const int saved = errno;
        *error = std::strerror(saved);
        errno = saved;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int saved = errno;
        *error = std::strerror(saved);
        ::close(fd);
        errno = saved;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file (a FIFO, device or socket)";
        ::close(fd);
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Non-blocking mode was wanted for the open alone, so callers get ordinary blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (size) *size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

// The stream takes over the descriptor, so fclose closes both. If fdopen fails, the descriptor is
// still ours and is closed here.
std::FILE* openRegularFileStream(const std::string& path, std::string* error, std::uint64_t* size) {
    const int fd = openRegularFile(path, error, size);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        const int saved = errno;
        *error = std::strerror(saved);
        ::close(fd);
        errno = saved;
    }
    return stream;
}

bool readRegularFile(const std::string& path, std::string* contents, std::string* error, std::size_t maxBytes) {
    contents->clear();
    std::uint64_t size = 0;
    const int fd = openRegularFile(path, error, &size);
    if (fd < 0) return false;
    // A file already known to be too large is refused before any of it is read.
    if (size > maxBytes) {
        ::close(fd);
        *error = tooLarge(maxBytes);
        errno = EFBIG;
        return false;
    }
    // One byte past the limit tells a file that grew since fstat.
    const std::size_t atMost = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    const bool ok = readUpTo(fd, atMost, contents, error);
    const int saved = errno;
    ::close(fd);
    if (!ok) {
        errno = saved;
        return false;
    }
    // With a limit of 100, up to 101 bytes were read, and a size of 101 means the file is too
    // large. The partial contents are dropped so the caller doesn't use them.
    if (contents->size() > maxBytes) {
        contents->clear();
        *error = tooLarge(maxBytes);
        errno = EFBIG;
        return false;
    }
    return true;
}

// A file longer than maxBytes is no error here: its first maxBytes bytes are returned, and the cut
// may fall inside a multi-byte character. If the file can't be opened, *head keeps its old
// contents.
bool readRegularFileHead(const std::string& path, std::size_t maxBytes, std::string* head, std::string* error) {
    const int fd = openRegularFile(path, error);
    if (fd < 0) return false;
    const bool ok = readUpTo(fd, maxBytes, head, error);
    const int saved = errno;
    ::close(fd);
    if (!ok) errno = saved;
    return ok;
}

}  // namespace lumora
