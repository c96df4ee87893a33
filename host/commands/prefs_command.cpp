// SPDX-License-Identifier: MIT
// lumora prefs: reads and changes a module's stored settings.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_registry.h"
#include "exit_status.h"
#include "lumora/defaults.h"
#include "lumora/log.h"
#include "lumora/setting_values.h"
#include "module_loader.h"

namespace {
constexpr const char* kUsage = "prefs MODULE list|get KEY|set KEY VALUE|reset";

int usage(const std::string& message) { return reportUsage("prefs", message); }
int fail(const std::string& message) { return reportFailure("prefs", message); }

ScreenSaverDefaults* storeOf(const LoadedModule& module) {
    return ScreenSaverDefaults::defaultsForModuleWithName(module.descriptor->preferenceName);
}

// A value the module did not find stored: its default, or the 0 its
// missing-key rule reads.
std::string notStoredNote(const SettingInfo& s, const SettingReading& reading, const ScreenSaverDefaults* store) {
    const char* fallback = !store && s.defaultWithoutStore ? s.defaultWithoutStore : s.defaultValue;
    return reading.text == fallback ? " (default)" : " (not stored: read as 0)";
}

int list(const LoadedModule& module) {
    ScreenSaverDefaults* store = storeOf(module);
    for (const SettingInfo* s : module.settings()) {
        const SettingReading reading = module.read(*s, store);
        std::printf("%s = %s%s\n", s->key, reading.text.c_str(),
                    reading.stored ? "" : notStoredNote(*s, reading, store).c_str());
    }
    return kExitOk;
}

int get(const LoadedModule& module, const std::string& key) {
    const SettingInfo* info = module.setting(key);
    if (!info) return usage("unknown setting \"" + key + "\" for module " + module.name);
    std::printf("%s\n", module.read(*info, storeOf(module)).text.c_str());
    return kExitOk;
}

// Stores one value as the sheet's OK would: every setting of the module is
// written, each as the module reads it now, with KEY changed to the value.
// The value is checked against the module's table first; a value that does
// not fit is refused before anything (even the lock file) is written. Needs
// no view and no GL.
int set(const std::string& moduleName, const std::string& key, const std::string& given) {
    LoadedModule module;
    std::string error;
    if (!loadModule(moduleName, &module, &error)) return usage(error);
    const SettingInfo* info = module.setting(key);
    if (!info) return usage("unknown setting \"" + key + "\" for module " + moduleName);
    std::optional<std::string> value = checkSettingValue(*info, given, &error);
    if (!value) return usage(error);
    std::string note;
    if (module.descriptor->reviewSetting) note = module.descriptor->reviewSetting(*info, &*value, true);
    if (ScreenSaverDefaults::storeDirectory().empty())
        return fail("no folder to keep settings in (neither XDG_CONFIG_HOME nor HOME is set)");

    // Held from reading the store to writing it, so that several `set`s at
    // once each change the settings the one before them stored.
    ScreenSaverDefaults::UpdateLock lock(module.descriptor->preferenceName);
    if (!lock.held()) return fail("the settings of " + moduleName + " cannot be changed: " + lock.error());
    ScreenSaverDefaults* store = storeOf(module);
    if (!store) return fail("no folder to keep settings in (neither XDG_CONFIG_HOME nor HOME is set)");
    store->reload();
    std::vector<std::pair<const SettingInfo*, std::string>> values;
    for (const SettingInfo* s : module.settings())
        values.emplace_back(s, s == info ? *value : module.read(*s, store).text);
    for (const auto& [s, text] : values) {
        if (s->kind == SettingKind::String)
            store->setObject(text, s->key);
        else
            store->setFloat(parseFloat(text).value_or(0.0f), s->key);
    }
    // What the store logs while it writes: on failure its reason becomes
    // part of the one line this command ends with.
    std::vector<std::pair<std::string, std::string>> logged;
    setLogSink([&logged](std::string_view from, std::string_view text) {
        logged.emplace_back(std::string(from), std::string(text));
    });
    const bool stored = store->synchronize();
    setLogSink(nullptr);
    if (!stored) {
        std::string reason = "the settings of " + moduleName + " could not be stored";
        if (!logged.empty()) reason = logged.back().second;
        // Nothing was written: what is in memory goes back to what the file holds.
        store->reload();
        return fail(reason);
    }
    for (const auto& [from, text] : logged) SysLogLine(from, text);
    if (!note.empty()) SysLogLine(module.name, note);
    return kExitOk;
}

int reset(const LoadedModule& module) {
    ScreenSaverDefaults* store = storeOf(module);
    if (!store) return fail("no folder to keep settings in (neither XDG_CONFIG_HOME nor HOME is set)");
    struct stat info {};
    if (::stat(store->path().c_str(), &info) != 0) {
        store->removeAllObjects();
        return kExitOk;  // nothing stored: nothing to remove, and no lock file made for it
    }
    // Not in the middle of another program's change.
    ScreenSaverDefaults::UpdateLock lock(module.descriptor->preferenceName);
    if (!lock.held()) return fail("the settings of " + module.name + " cannot be reset: " + lock.error());
    if (::unlink(store->path().c_str()) != 0 && errno != ENOENT) {
        return fail("cannot remove " + store->path() + ": " + std::strerror(errno));
    }
    store->removeAllObjects();
    return kExitOk;
}

int prefsCommand(int argc, char** argv) {
    if (argc < 3) return usage(std::string("usage: lumora ") + kUsage);
    std::string moduleName = argv[1];
    std::string action = argv[2];
    if (action == "set") {
        if (argc != 5) return usage("usage: lumora prefs MODULE set KEY VALUE");
        return set(moduleName, argv[3], argv[4]);
    }
    LoadedModule module;
    std::string error;
    if (!loadModule(moduleName, &module, &error)) return usage(error);
    if (action == "list" && argc == 3) return list(module);
    if (action == "get" && argc == 4) return get(module, argv[3]);
    if (action == "reset" && argc == 3) return reset(module);
    return usage(std::string("usage: lumora ") + kUsage);
}
}  // namespace

LUMORA_HOST_COMMAND("prefs", kUsage, prefsCommand);
