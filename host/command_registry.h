// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

// A subcommand of the lumora program ("image", "sound"). Each command lives in
// its own file under host/commands/ and registers itself at start-up.
struct HostCommand {
    const char* name;
    const char* usage;  // one line, shown by `lumora help`
    int (*run)(int argc, char** argv);  // argv[0] is the command name; returns the exit status
};

bool registerHostCommand(const HostCommand& command);
const std::vector<HostCommand>& hostCommands();

#define LUMORA_HOST_COMMAND_CONCAT2(a, b) a##b
#define LUMORA_HOST_COMMAND_CONCAT(a, b) LUMORA_HOST_COMMAND_CONCAT2(a, b)
#define LUMORA_HOST_COMMAND(...)                                                        \
    static const bool LUMORA_HOST_COMMAND_CONCAT(lumora_host_command_, __LINE__) =      \
        registerHostCommand(HostCommand{__VA_ARGS__})
