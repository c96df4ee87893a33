// SPDX-License-Identifier: MIT
#include "lumora/update_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace lumora {

namespace {
// Locks this process holds, by lock file.
struct HeldLock {
    int fd = -1;
    // Number of live UpdateLock objects in this process sharing fd; the file is unlocked when it
    // returns to 0.
    int depth = 0;
};
std::map<std::string, HeldLock>& heldLocks() {
    static std::map<std::string, HeldLock> locks;
    return locks;
}
// How long a writer waits for another writer before giving up.
constexpr int kLockWaitMilliseconds = 10000;
}  // namespace

bool makeFolders(const std::string& dir) {
    if (dir.empty()) {
        errno = ENOENT;
        return false;
    }
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash: "/a/b" makes "/a", then "/a/b" when find
        // returns npos.
        pos = dir.find('/', pos + 1);
        const std::string partial = dir.substr(0, pos);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // mkdir also reports EEXIST for a plain file, so only this check proves the path is a folder.
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

UpdateLock::UpdateLock(const std::string& lockPath) : path_(lockPath) {
    if (path_.empty()) {
        error_ = "no folder to keep it in";
        return;
    }
    // Inserts an entry with depth 0 when the path is not held yet, which is why every failure
    // below erases it again.
    HeldLock& held = heldLocks()[path_];
    // flock treats a second open of the file as a rival even within one process, so a nested lock
    // would wait for itself until the timeout. It joins the held one instead.
    if (held.depth > 0) {
        ++held.depth;
        held_ = true;
        return;
    }
    const std::size_t slash = path_.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path_.substr(0, slash))) {
        error_ = "the folder " + path_.substr(0, slash) + " cannot be made (" + std::strerror(errno) + ")";
        heldLocks().erase(path_);
        return;
    }
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error_ = "its lock file " + path_ + " cannot be opened (" + std::strerror(errno) + ")";
        heldLocks().erase(path_);
        return;
    }
    // Tries every 5 ms, up to 2000 sleeps, counting only the time slept. An interrupted call is
    // retried like a busy lock.
    for (int waited = 0;; waited += 5) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockWaitMilliseconds) {
            // The message is built before close, which may change errno.
            error_ = errno == EWOULDBLOCK ? "another program is changing it and did not finish within 10 s"
                                          : "its lock file " + path_ + " cannot be locked (" + std::strerror(errno) + ")";
            ::close(fd);
            heldLocks().erase(path_);
            return;
        }
        ::usleep(5000);
    }
    held.fd = fd;
    held.depth = 1;
    held_ = true;
}

UpdateLock::~UpdateLock() {
    if (!held_) return;
    HeldLock& held = heldLocks()[path_];
    // Inner locks only count down; the outermost one releases. The lock file stays on disk, since
    // deleting it could let two writers lock different files under one name.
    if (--held.depth > 0) return;
    ::flock(held.fd, LOCK_UN);
    ::close(held.fd);
    heldLocks().erase(path_);
}

}  // namespace lumora
