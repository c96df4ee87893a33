// SPDX-License-Identifier: MIT
#include "lumora/temporary_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

namespace lumora {

namespace {

// A writer has one temporary file open at a time; a few writers at once (a
// store and a picture, threads of the settings window) fit with room.
constexpr int kSlots = 64;

enum SlotState : int { kFree, kFilling, kInUse };

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};

Slot slots[kSlots];

// Fresh names tried before giving up on a folder where every one is taken.
constexpr int kNameAttempts = 100;

std::string randomSuffix() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(generator)];
    return suffix;
}

}  // namespace

int rememberTemporaryFile(const std::string& path) {
    if (path.empty() || path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].state.store(kInUse);
        return i;
    }
    return -1;
}

void forgetTemporaryFile(int id) {
    if (id >= 0 && id < kSlots) slots[id].state.store(kFree);
}

void removeTemporaryFilesNow() {
    for (Slot& slot : slots)
        if (slot.state.load() == kInUse) ::unlink(slot.path);
}

int createTemporaryFile(const std::string& stem, std::string* path, int* id) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = stem + randomSuffix();
        const int remembered = rememberTemporaryFile(name);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *path = name;
            *id = remembered;
            return fd;
        }
        const int failure = errno;
        forgetTemporaryFile(remembered);
        errno = failure;
        if (failure != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace lumora
