// SPDX-License-Identifier: MIT
#include "command_registry.h"

namespace {
// Keeps the registered commands in a function-local static, built on first use, so registrations
// made before main find it ready whichever source file is initialised first.
std::vector<HostCommand>& commands() {
    static std::vector<HostCommand> all;
    return all;
}
}  // namespace

bool registerHostCommand(const HostCommand& command) {
    commands().push_back(command);
    return true;
}

const std::vector<HostCommand>& hostCommands() { return commands(); }
