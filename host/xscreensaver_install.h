// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

// Lists the modules' hacks in the user's XScreenSaver settings file
// (~/.xscreensaver), or takes them out: what `lumora xscreensaver-install`
// and the settings window's "Add to XScreenSaver" button do.
//
// The file is replaced atomically and the old one kept as ~/.xscreensaver.bak.
// Without a file, or a file without a list, the list starts from the
// daemon's own defaults, so that the stock hacks stay listed. A hack already
// listed keeps its entry as the user left it. A new entry carries, as
// options, the values `lumora config` stored that differ from the defaults.
// When the daemon runs it is told to read the file again.

struct XScreenSaverInstall {
    bool remove = false;
    std::vector<std::string> modules;  // empty: every installed module with a view
    // The daemon's defaults file and the user's file; empty: the usual places.
    std::string systemDefaults;
    std::string userFile;
};

struct XScreenSaverInstallResult {
    int added = 0, alreadyListed = 0, removed = 0;
    std::string userFile;  // the file written (or that would have been)
    bool fileChanged = false;
    bool backedUp = false;            // the old file was kept as FILE.bak
    bool daemonTold = false;          // the daemon runs and took -restart
    std::vector<std::string> notes;   // values that could not be carried, and why
};

// False with a one-line reason (the file cannot be read or written, an
// unknown module); usage is set when the reason is the caller's request.
bool installInXScreenSaver(const XScreenSaverInstall& request, XScreenSaverInstallResult* result,
                           std::string* error, bool* usage = nullptr);

// What happened, in a line or two, for the user.
std::string describeInstall(const XScreenSaverInstall& request, const XScreenSaverInstallResult& result);
