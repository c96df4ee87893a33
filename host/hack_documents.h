// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "hack_options.h"

// What is written about a module's XScreenSaver hack, all from its one
// description (hack_options.h).

// True when the module plays sounds (its own or the user's), so that its
// dialog offers to switch them on.
bool hackHasSound(const HackDescription& hack);

// `lumora-MODULE -help`: the usage line, the picture and every option.
std::string hackHelpText(const HackDescription& hack);

// The settings dialog XScreenSaver reads from its config folder.
std::string hackDialogXml(const HackDescription& hack);

// The manual page lumora-MODULE(6), in roff.
std::string hackManualPage(const HackDescription& hack);

// The desktop entry other desktops read from applications/screensavers/.
std::string hackDesktopEntry(const HackDescription& hack, const std::string& hackPath);

// The program name of a module's hack ("lumora-circles") and what the
// daemon's list shows for it ("Lumora: Circles").
std::string hackProgramName(const std::string& module);
std::string hackListName(const HackDescription& hack);
