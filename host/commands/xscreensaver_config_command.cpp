// SPDX-License-Identifier: MIT
// lumora xscreensaver-config MODULE [--format xml|man|desktop] [--out FILE]:
// what is written about the hack "lumora-MODULE" — the settings dialog
// description XScreenSaver reads, the hack's manual page, or its desktop
// entry — all made from the hack's options (hack_options.h).
#include <cstdio>
#include <string>

#include "command_line.h"
#include "command_registry.h"
#include "exit_status.h"
#include "hack_documents.h"
#include "hack_options.h"
#include "lumora/atomic_file.h"
#include "module_loader.h"

namespace {
int usage(const std::string& message) { return reportUsage("xscreensaver-config", message); }

int xscreensaverConfigCommand(int argc, char** argv) {
    CommandLine line("xscreensaver-config");
    std::string moduleName;
    std::optional<std::string> outText, format;
    line.word(&moduleName);
    line.text("--out", &outText, "a file");
    line.text("--format", &format, "xml, man or desktop");
    if (int status = line.parse(argc, argv)) return status;
    if (outText && outText->empty()) return line.refuse("--out");
    const std::string kind = format.value_or("xml");
    if (kind != "xml" && kind != "man" && kind != "desktop")
        return usage("--format takes xml, man or desktop, not \"" + kind + "\"");
    const std::string out = outText.value_or("");
    if (moduleName.empty()) return usage("which module? (see lumora list)");
    LoadedModule module;
    std::string error;
    if (!loadModule(moduleName, &module, &error)) return usage(error);
    // A module that only offers commands so far is no hack yet: nothing to describe.
    if (!module.descriptor->create) {
        std::fprintf(stderr, "lumora xscreensaver-config: module %s has no view to show yet; nothing written\n",
                     moduleName.c_str());
        return kExitOk;
    }
    HackDescription hack;
    if (!describeHack(module, &hack, &error)) return reportFailure("xscreensaver-config", error);
    const std::string text = kind == "man"       ? hackManualPage(hack)
                             : kind == "desktop" ? hackDesktopEntry(hack, std::string(LUMORA_INSTALLED_HACK_DIR) + "/" +
                                                                              hackProgramName(moduleName))
                                                 : hackDialogXml(hack);
    if (out.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
    }
    // Whole or not at all, and never into a FIFO or device (opening one for
    // writing waits for a reader).
    std::string why;
    if (!lumora::writeFileAtomically(out, text, &why))
        return reportFailure("xscreensaver-config", "cannot write " + out + ": " + why);
    return kExitOk;
}
}  // namespace

LUMORA_HOST_COMMAND("xscreensaver-config", "xscreensaver-config MODULE [--format xml|man|desktop] [--out FILE]",
                    xscreensaverConfigCommand);
