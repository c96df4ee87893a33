// SPDX-License-Identifier: MIT
#include "xscreensaver_install.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "hack_documents.h"
#include "hack_options.h"
#include "lumora/atomic_file.h"
#include "lumora/defaults.h"
#include "lumora/regular_file.h"
#include "lumora/setting_values.h"
#include "module_loader.h"
#include "xscreensaver_programs.h"

// Lists Lumora's hacks in the user's XScreenSaver settings file or takes them out, then reports
// the outcome in words. installInXScreenSaver() settles the file and the modules, computes the new
// text in memory, and writes only when something changed, the backup first and the new file
// second. After a write it asks a running daemon to restart. Stored settings that differ from a
// hack's defaults travel along as command-line options. describeInstall() turns the request and
// the filled result into the message for the user.
extern char** environ;

namespace {
constexpr const char* kSystemDefaults = "/etc/X11/app-defaults/XScreenSaver";

// Runs a program by its argument vector (never through a shell), its output
// discarded, and waits for it; true when it exited with status 0.
bool runQuietly(const std::vector<std::string>& argv) {
    // The pointers borrow the strings of argv, which outlive the spawn. argv needs at least the
    // program name, and the list must end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns an error number instead of setting errno. The program is looked up on PATH, and it
    // inherits this process's environment, DISPLAY included.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // A signal handled during the wait interrupts waitpid() with EINTR; the loop then waits again,
    // so that the child's status is still collected.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Tells a running daemon to read its settings again; false when none runs
// on this display.
bool tellDaemon() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    // The version query serves as a probe: the restart is sent only when it succeeds.
    if (!runQuietly({"xscreensaver-command", "-version"})) return false;
    return runQuietly({"xscreensaver-command", "-restart"});
}

// The options for the values `lumora config` stored that differ from the
// defaults the hack runs on otherwise.
std::string storedOptions(const LoadedModule& module, const HackDescription& hack,
                          std::vector<std::string>* notes) {
    const ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(module.descriptor->preferenceName);
    // With nothing stored the hack runs on its defaults, so no options are needed.
    if (!store || store->values().empty()) return {};
    // Null for a module without settings, where there is no first element to point to.
    const SettingInfo* first = module.descriptor->settingCount ? &module.descriptor->settings[0] : nullptr;
    std::string options;
    for (const HackOption& o : hack.options) {
        const SettingInfo* info = module.setting(o.key);
        if (!info) continue;
        const std::string value = readSetting(*info, module.descriptor->missingKeys, first, store).text;
        bool same = value == o.defaultValue;
        if (!same && o.kind != HackOption::Kind::Text) {
            // Numbers are compared by value, so a stored "0.50" equals a default of "0.5" and adds
            // no option. Text options have to match exactly, and a value that does not parse
            // counts as different.
            auto a = parseFloat(value), b = parseFloat(o.defaultValue);
            same = a && b && *a == *b;
        }
        if (same) continue;
        // The settings file continues lines with backslashes and ends entries
        // with newlines: a value holding either cannot be written into it.
        if (value.find_first_of("\\\n\r") != std::string::npos) {
            notes->push_back(hackProgramName(module.name) + ": the stored " + o.label +
                             " holds a backslash or a line break, so it is not carried; the hack uses its default");
            continue;
        }
        // Each option starts with a blank, so the result can be appended straight to a command.
        // shellWord() prepares the value because the settings file holds command lines, not
        // argument lists.
        options += " -" + o.name + " " + shellWord(value);
    }
    return options;
}

// Modules that fail to load or have no view to create are left out silently here, while one named
// in the request is an error in installInXScreenSaver().
std::vector<std::string> modulesWithHacks() {
    std::vector<std::string> names;
    for (const std::string& name : installedModuleNames()) {
        LoadedModule module;
        std::string error;
        if (loadModule(name, &module, &error) && module.descriptor->create) names.push_back(name);
    }
    return names;
}
}  // namespace

// usage may be null and is only ever set to true, so the caller has to start it at false.
bool installInXScreenSaver(const XScreenSaverInstall& request, XScreenSaverInstallResult* result,
                           std::string* error, bool* usage) {
    // Filled in along the way and copied to *result only at the end, so a failed call leaves the
    // caller's result untouched.
    XScreenSaverInstallResult r;
    r.userFile = request.userFile;
    if (r.userFile.empty()) {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            *error = "HOME is not set, so there is no ~/.xscreensaver to change";
            return false;
        }
        r.userFile = std::string(home) + "/.xscreensaver";
    }
    // No names in the request means every installed module that has a hack.
    const std::vector<std::string> modules = request.modules.empty() ? modulesWithHacks() : request.modules;
    std::vector<LoadedModule> loaded;
    for (const std::string& name : modules) {
        LoadedModule module;
        if (!loadModule(name, &module, error)) {
            if (usage) *usage = true;
            return false;
        }
        if (!module.descriptor->create) {
            *error = "module " + name + " has no hack yet";
            if (usage) *usage = true;
            return false;
        }
        loaded.push_back(module);
    }

    std::string current, why;
    const bool exists = lumora::readRegularFile(r.userFile, &current, &why);
    // A missing file is no error, but any other failure stops here, before a file that could not
    // be read is replaced. errno has to be the one left by the read, so no other call may come
    // between.
    if (!exists && errno != ENOENT) {
        *error = "cannot read " + r.userFile + ": " + why;
        return false;
    }
    ProgramsEdit edit;
    if (request.remove) {
        std::vector<std::string> programs;
        // Removal needs only the program names; neither the system defaults nor the stored
        // settings are read.
        for (const LoadedModule& m : loaded) programs.push_back(hackProgramName(m.name));
        edit = removeHackEntries(current, programs);
    } else {
        std::string system;
        std::string systemWhy;
        // The result is ignored on purpose: the system-wide file may be absent, and the install
        // goes on without it.
        lumora::readRegularFile(request.systemDefaults.empty() ? kSystemDefaults : request.systemDefaults, &system,
                                &systemWhy);
        std::vector<HackEntry> entries;
        for (const LoadedModule& m : loaded) {
            HackDescription hack;
            // Every hack is described before the first write, so a failure here leaves the user's
            // file as it was.
            if (!describeHack(m, &hack, error)) return false;
            entries.push_back({hackProgramName(m.name), hackListName(hack), storedOptions(m, hack, &r.notes)});
        }
        edit = addHackEntries(current, system, entries);
    }
    r.added = edit.added;
    r.alreadyListed = edit.alreadyListed;
    r.removed = edit.removed;
    // Adding to a file that does not exist writes one even if the text came out unchanged;
    // removing from a missing file does not create it.
    r.fileChanged = edit.text != current || (!exists && !request.remove);
    if (r.fileChanged) {
        // The old file stays beside the new one, so nothing of the user's is lost.
        if (exists) {
            // The backup has to succeed before the settings file is touched. An earlier .bak is
            // replaced.
            if (!lumora::writeFileAtomically(r.userFile + ".bak", current, &why)) {
                *error = "cannot keep the old file as " + r.userFile + ".bak: " + why;
                return false;
            }
            r.backedUp = true;
        }
        if (!lumora::writeFileAtomically(r.userFile, edit.text, &why)) {
            *error = "cannot write " + r.userFile + ": " + why;
            return false;
        }
        // A daemon that could not be told is not a failure; it only changes the wording of the
        // report.
        r.daemonTold = tellDaemon();
    }
    *result = r;
    return true;
}

std::string describeInstall(const XScreenSaverInstall& request, const XScreenSaverInstallResult& r) {
    std::string text;
    if (request.remove) {
        // Only a count of exactly 1 is singular: 0 and 2 both give "hacks".
        text = "took " + std::to_string(r.removed) + " Lumora hack" + (r.removed == 1 ? "" : "s") + " out of " +
               r.userFile;
    } else {
        text = "listed " + std::to_string(r.added) + " Lumora hack" + (r.added == 1 ? "" : "s") + " in " + r.userFile;
        if (r.alreadyListed)
            text += "; " + std::to_string(r.alreadyListed) + " already listed, kept as they were";
    }
    if (r.fileChanged) {
        if (r.backedUp) text += "; the old file is kept as " + r.userFile + ".bak";
        // The second wording also covers a daemon that did not accept the restart.
        text += r.daemonTold ? "; the daemon was told to read it again" : "; the daemon reads it when it starts";
    } else {
        text += "; nothing to change";
    }
    text += "\n";
    // Notes about stored values that were not carried follow the summary, one to a line.
    for (const std::string& note : r.notes) text += note + "\n";
    return text;
}
