// SPDX-License-Identifier: MIT
#include "lumora/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "lumora/process_temporary_files.h"
#include "lumora/temporary_files.h"

namespace lumora {

namespace {

// Replaces a file as a whole: bytes go to a temporary file beside the destination, and commit
// renames it into place, so a reader sees either the old contents or the new. AtomicOutput::open
// resolves the destination and creates the temporary file, the caller writes to the stream, and
// commit or abandon ends the write. The destructor abandons whatever was not committed. The path
// "-" bypasses all this and writes straight to standard output.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.tmp.PID." : what every temporary file for NAME starts with.
std::string temporaryPrefix(const std::string& baseName) { return "." + baseName + ".tmp."; }

// The file the bytes end up in: path itself, or the file a symbolic link at
// path names. Refuses what is not, or cannot become, a regular file.
bool resolveDestination(const std::string& path, std::string* resolved, std::string* error) {
    if (path.empty()) {
        *error = "no file name";
        return false;
    }
    struct stat info {};
    std::string target = path;
    // A link is followed to its target first, because renaming over the link would replace the
    // link itself and leave its target unchanged.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char real[PATH_MAX];
        if (!::realpath(path.c_str(), real)) {
            *error = errno == ENOENT ? "is a symbolic link to a file that does not exist"
                                     : std::string("is a symbolic link that cannot be followed (") +
                                           std::strerror(errno) + ")";
            return false;
        }
        target = real;
    }
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            *error = "is a folder";
            return false;
        }
        if (!S_ISREG(info.st_mode)) {
            *error = "is a device, FIFO or socket, not a file (- writes to standard output)";
            return false;
        }
    } else if (errno != ENOENT) {
        *error = std::strerror(errno);
        return false;
    }
    // The folder must be writable even when the file exists, since both the temporary file and the
    // rename change the folder's entries.
    const std::string folder = folderOf(target);
    if (::access(folder.c_str(), W_OK) != 0) {
        *error = "cannot be written in " + folder + " (" + std::strerror(errno) + ")";
        return false;
    }
    *resolved = target;
    return true;
}

mode_t newFileMode() {
    // umask() tells the current mask only by setting another, so it is put back at once. A mask of
    // 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Syncing the folder makes the rename itself last through a power loss. Failure is ignored, as the
// new file is already in place.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicOutput::~AtomicOutput() { abandon(); }

bool AtomicOutput::open(const std::string& path, std::string* error, Sync sync) {
    // An object can be opened again; an unfinished earlier write is dropped first.
    abandon();
    sync_ = sync;
    if (path == "-") {
        toStandardOutput_ = true;
        stream_ = stdout;
        return true;
    }
    if (!resolveDestination(path, &destination_, error)) return false;
    const std::string folder = folderOf(destination_);
    const std::string baseName = baseNameOf(destination_);
    removeAbandonedProcessFiles(folder, temporaryPrefix(baseName), '.');

    // Made in the destination's own folder, because rename cannot cross file systems.
    const int fd = createProcessTemporaryFile(folder, temporaryPrefix(baseName), '.', &temporary_, &temporaryId_);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    // The rename brings the temporary file's mode along, so an existing destination's permission
    // bits are copied onto it beforehand.
    struct stat existing {};
    ::fchmod(fd, ::stat(destination_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode());
    stream_ = ::fdopen(fd, "wb");
    // Without a stream abandon() has nothing to close, so the descriptor is closed by hand;
    // abandon() then removes the file.
    if (!stream_) {
        *error = std::strerror(errno);
        ::close(fd);
        abandon();
        return false;
    }
    return true;
}

bool AtomicOutput::commit(std::string* error) {
    if (!stream_) {
        *error = "nothing is being written";
        return false;
    }
    // Standard output is flushed but left open for the rest of the program.
    if (toStandardOutput_) {
        const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
        if (!flushed) *error = std::strerror(errno);
        stream_ = nullptr;
        toStandardOutput_ = false;
        return flushed;
    }
    // The flush must precede fsync, which covers only bytes already handed to the kernel. ferror
    // also catches a failed write earlier in the stream.
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_) &&
              (sync_ == Sync::AtomicOnly || ::fsync(::fileno(stream_)) == 0);
    // Kept because fclose may overwrite errno; the first failure is the one reported.
    int saved = errno;
    if (std::fclose(stream_) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    // Cleared before any abandon(), which would otherwise close the stream a second time.
    stream_ = nullptr;
    if (ok && std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    // The error flag can be set while errno is 0, so EIO stands in for a missing reason.
    if (!ok) {
        *error = std::strerror(saved != 0 ? saved : EIO);
        abandon();
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it keeps the destructor from
    // unlinking it.
    temporary_.clear();
    forgetTemporaryFile(temporaryId_);
    temporaryId_ = -1;
    if (sync_ == Sync::Durable) syncFolder(folderOf(destination_));
    return true;
}

// Does nothing when no write is open, so it can be called repeatedly.
void AtomicOutput::abandon() {
    if (toStandardOutput_) {
        toStandardOutput_ = false;
        stream_ = nullptr;
        return;
    }
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        forgetTemporaryFile(temporaryId_);
        temporaryId_ = -1;
    }
}

bool checkOutputPath(const std::string& path, std::string* error) {
    if (path == "-") return true;
    std::string resolved;
    return resolveDestination(path, &resolved, error);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    AtomicOutput output;
    if (!output.open(path, error)) return false;
    // Returning early is enough to clean up: output's destructor removes the temporary file and
    // the destination keeps its old contents.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), output.stream()) != bytes.size()) {
        *error = std::strerror(errno);
        return false;
    }
    return output.commit(error);
}

}  // namespace lumora
