// SPDX-License-Identifier: MIT
#include "lumora/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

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

}  // namespace lumora
