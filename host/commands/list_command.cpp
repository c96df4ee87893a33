// SPDX-License-Identifier: MIT
// lumora list: the installed modules, one per line, name first.
#include <cstdio>

#include "command_registry.h"
#include "exit_status.h"
#include "module_loader.h"

namespace {
int listCommand(int argc, char**) {
    if (argc > 1) {
        std::fprintf(stderr, "lumora list: takes no arguments\n");
        return kExitUsage;
    }
    int status = kExitOk;
    for (const std::string& name : installedModuleNames()) {
        LoadedModule module;
        std::string error;
        if (!loadModule(name, &module, &error)) {
            std::fprintf(stderr, "lumora list: %s\n", error.c_str());
            status = kExitFailure;
            continue;
        }
        // A module still without a view of its own only offers its commands.
        if (!module.descriptor->create) continue;
        std::printf("%-12s %s\n", name.c_str(), module.descriptor->description);
    }
    return status;
}
}  // namespace

LUMORA_HOST_COMMAND("list", "list", listCommand);
