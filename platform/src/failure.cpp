// SPDX-License-Identifier: MIT
#include "lumora/failure.h"

namespace {
// Holds at most one module failure: the first report is kept and later ones are dropped until
// clearModuleFailure empties the slot.
std::optional<std::string>& pending() {
    static std::optional<std::string> failure;
    return failure;
}
}  // namespace

void reportModuleFailure(const std::string& module, const std::string& message) {
    if (!pending()) pending() = module + ": " + message;
}

std::optional<std::string> pendingModuleFailure() { return pending(); }

void clearModuleFailure() { pending().reset(); }
