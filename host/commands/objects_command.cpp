// SPDX-License-Identifier: MIT
// lumora objects ...: edits the aquarium's objects (its water, fog and the
// user's pictures). The editor lives in the aquarium module; this command
// loads the module and hands it the arguments.
#include <cstdlib>
#include <cstring>
#include <string>

#include "command_registry.h"
#include "exit_status.h"
#include "module_loader.h"
#include "object_editor.h"

namespace {
constexpr const char* kOwner = "aquarium";
constexpr const char* kModuleCommand = "objects";

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int objectsCommand(int argc, char** argv) {
    // Alone, on a desktop, the command is the editor window; without a display
    // (or with words) the command line editor takes it.
    if (argc == 1 && hasDisplay()) return runObjectEditor();
    LoadedModule module;
    std::string error;
    if (!loadModule(kOwner, &module, &error)) return reportFailure("objects", error);
    for (std::size_t i = 0; i < module.descriptor->commandCount; ++i) {
        const ModuleCommand& c = module.descriptor->commands[i];
        if (std::strcmp(c.name, kModuleCommand) == 0) return c.run(argc - 1, argv + 1);
    }
    return reportFailure("objects", "module aquarium has no object editor");
}
}  // namespace

LUMORA_HOST_COMMAND("objects",
                    "objects [list | water R G B | fog tank|creatures|pictures|backdrop on|off | add PICTURE "
                    "[--x X] [--y Y] [--z Z] [--size S] [--record N] | backdrop PICTURE | set N [x=X] [y=Y] "
                    "[z=Z] [size=S] | remove N | sample]",
                    objectsCommand);
