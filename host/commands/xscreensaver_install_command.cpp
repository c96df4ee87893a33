// SPDX-License-Identifier: MIT
// lumora xscreensaver-install [--remove] [MODULE...]: lists the modules'
// hacks in ~/.xscreensaver, or takes them out (xscreensaver_install.h).
#include <cstdio>
#include <string>

#include "command_registry.h"
#include "exit_status.h"
#include "xscreensaver_install.h"

namespace {
// Sorts the arguments into a request, hands it to installInXScreenSaver and prints what was done.
// Options and module names may come in any order, and an empty list of modules is passed on as it
// is.
int xscreensaverInstallCommand(int argc, char** argv) {
    XScreenSaverInstall request;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--remove") {
            request.remove = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return reportUsage("xscreensaver-install", "unknown option " + arg);
        } else {
            request.modules.push_back(arg);
        }
    }
    XScreenSaverInstallResult result;
    std::string error;
    bool usage = false;
    // The usage flag tells a wrong request, which exits with 2, from a failure while carrying it
    // out, which exits with 1.
    if (!installInXScreenSaver(request, &result, &error, &usage))
        return usage ? reportUsage("xscreensaver-install", error) : reportFailure("xscreensaver-install", error);
    std::printf("lumora xscreensaver-install: %s", describeInstall(request, result).c_str());
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}
}  // namespace

LUMORA_HOST_COMMAND("xscreensaver-install", "xscreensaver-install [--remove] [MODULE...]",
                    xscreensaverInstallCommand);
