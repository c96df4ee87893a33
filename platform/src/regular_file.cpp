/*
 * Opens and reads files while refusing folders, FIFOs, devices and sockets. Both the stream and
 * the whole-file reader start from openRegularFile, so they share its checks. Failures are
 * described in *error, which must not be null.
 */
#include "lumora/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumora {

int openRegularFile(const std::string& path, std::string* error) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // Testing the descriptor instead of the path means the file checked is the file read, even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        *error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file (a FIFO, device or socket)";
        ::close(fd);
        // Set after close, which may itself change errno.
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed only for the open; readers get ordinary blocking reads.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* openRegularFileStream(const std::string& path, std::string* error) {
    const int fd = openRegularFile(path, error);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    // On success the stream owns the descriptor and fclose releases it; on failure it is still
    // ours to close.
    if (!stream) {
        *error = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

bool readRegularFile(const std::string& path, std::string* contents, std::string* error, std::size_t maxBytes) {
    const int fd = openRegularFile(path, error);
    if (fd < 0) return false;
    contents->clear();
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        // Tested before appending, so contents never grows past maxBytes; a file of exactly
        // maxBytes is accepted. After a failure contents keeps what was read so far.
        if (contents->size() + static_cast<std::size_t>(n) > maxBytes) {
            *error = "is larger than " + std::to_string(maxBytes) + " bytes";
            errno = EFBIG;
            ok = false;
            break;
        }
        contents->append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

}  // namespace lumora
