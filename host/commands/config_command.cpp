// SPDX-License-Identifier: MIT
// lumora config: the settings window, or one module's sheet, with a live preview.
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "command_registry.h"
#include "exit_status.h"
#include "module_loader.h"
#include "settings_app.h"

namespace {
// Settles the arguments first, then the display, then the toolkit, so a bad option, a second name
// or a module that does not load is a usage error even where no window could open. Once the
// toolkit has started, each path runs down to the one stopSettingsToolkit call; the sheet or
// window lives in an inner block and is destroyed before it.
int configCommand(int argc, char** argv) {
    std::string moduleName;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!arg.empty() && arg[0] == '-') return reportUsage("config", "unknown option " + arg);
        if (!moduleName.empty()) return reportUsage("config", "unexpected argument " + arg);
        moduleName = arg;
    }
    std::string error;
    if (!moduleName.empty()) {
        // Loaded only to test the name: the object goes at the end of this block, and the sheet is
        // later opened by name.
        LoadedModule module;
        if (!loadModule(moduleName, &module, &error)) return reportUsage("config", error);
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return reportFailure("config", "no display to open a window on (DISPLAY is not set)");
    std::string glError;
    if (!startSettingsToolkit(&error, &glError)) return reportFailure("config", error);
    // A GL problem arrives apart from error and costs only the preview, so the command goes on.
    if (!glError.empty()) std::fprintf(stderr, "lumora config: warning: no preview: %s\n", glError.c_str());

    int status = kExitOk;
    if (!moduleName.empty()) {
        DirectSheet direct;
        if (!direct.open(moduleName, &error)) {
            status = reportFailure("config", error);
        } else {
            while (!direct.closed()) gtk_main_iteration();
        }
    } else {
        ConfigWindow window(installedModuleEntries());
        window.onClosed = [] { gtk_main_quit(); };
        window.show();
        gtk_main();
    }
    stopSettingsToolkit();
    return status;
}
}  // namespace

LUMORA_HOST_COMMAND("config", "config [MODULE]   (the settings window; MODULE: its sheet alone)", configCommand);
