// SPDX-License-Identifier: MIT
#pragma once
// The update lock of a file that several programs read, change and write (a
// settings store, the sound list, the aquarium's object file): an exclusive
// flock on a lock file beside it. A program holds it from reading the file to
// renaming the new one over it, so that changes made at once are applied one
// after another and none is lost. Readers never take it (the file is replaced
// atomically). Waits up to 10 s for another writer; nested locks of one lock
// file in one process are counted, not waited on (flock locks belong to an
// open file, so a second open in the same process would wait on itself).

#include <string>

namespace lumora {

class UpdateLock {
public:
    // Locks lockPath, making the file (never following a symbolic link) and
    // its folder when needed.
    explicit UpdateLock(const std::string& lockPath);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;
    bool held() const { return held_; }
    // Why it is not held.
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;
    bool held_ = false;
};

// Makes a folder and those above it; false (errno set) when it cannot.
bool makeFolders(const std::string& dir);

}  // namespace lumora
