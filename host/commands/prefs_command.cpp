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
#include "frame_stepper.h"
#include "exit_status.h"
#include "lumora/defaults.h"
#include "lumora/gl_driver.h"
#include "lumora/panels.h"
#include "lumora/log.h"
#include "lumora/screensaver_view.h"
#include "module_loader.h"
#include "view_session.h"

namespace {
constexpr const char* kUsage = "prefs MODULE list|get KEY|set KEY VALUE|reset";

int usage(const std::string& message) { return reportUsage("prefs", message); }
int fail(const std::string& message) { return reportFailure("prefs", message); }

std::string storedText(const DefaultsValue& value) {
    if (const float* f = std::get_if<float>(&value)) return formatFloat(*f);
    return std::get<std::string>(value);
}

ScreenSaverDefaults* storeOf(const LoadedModule& module) {
    return ScreenSaverDefaults::defaultsForModuleWithName(module.descriptor->preferenceName);
}

// The value a module takes for a setting it finds nothing stored for: with
// no store at all, a few modules use another default than with one.
const char* defaultOf(const SettingInfo& s, const ScreenSaverDefaults* store) {
    return !store && s.defaultWithoutStore ? s.defaultWithoutStore : s.defaultValue;
}

int list(const LoadedModule& module) {
    ScreenSaverDefaults* store = storeOf(module);
    for (const SettingInfo* setting : module.settings()) {
        const SettingInfo& s = *setting;
        auto stored = store ? store->objectForKey(s.key) : std::nullopt;
        if (stored) {
            std::printf("%s = %s\n", s.key, storedText(*stored).c_str());
        } else {
            std::printf("%s = %s (default)\n", s.key, defaultOf(s, store));
        }
    }
    return kExitOk;
}

int get(const LoadedModule& module, const std::string& key) {
    const SettingInfo* info = module.setting(key);
    if (!info) return usage("unknown setting \"" + key + "\" for module " + module.name);
    ScreenSaverDefaults* store = storeOf(module);
    auto stored = store ? store->objectForKey(key) : std::nullopt;
    std::printf("%s\n", stored ? storedText(*stored).c_str() : defaultOf(*info, store));
    return kExitOk;
}

// Opens the module's view, moves the control showing KEY to value and, with
// pressOK, presses the sheet's OK, which writes every setting of the sheet.
int changeThroughSheet(const LoadedModule& module, const std::string& key, const std::string& value, bool pressOK) {
    std::string error;
    int status = kExitOk;
    ViewSession session;
    bool isUsage = false;
    if (!session.open(module.name, defaultDrawingSize(false), false, &error, &isUsage)) {
        status = isUsage ? usage(error) : fail(error);
    } else {
        if (OpenGLView* gl = session.view()->glView()) gl->openGLContext()->makeCurrentContext();
        bool missingSheet = false;
        if (!applySettingOverrides(session.view(), module, {{key, value}}, &error, &missingSheet)) {
            status = missingSheet ? fail(error) : usage(error);
        } else if (pressOK && !pressSheetOK(session.view(), &error)) {
            status = fail(error);
        }
    }
    session.close();
    return status;
}

// Stores a value the way the sheet's OK does: the view is created, the
// control showing KEY is moved, and OK writes every setting of the sheet.
int set(const std::string& moduleName, const std::string& key, const std::string& value) {
    LoadedModule module;
    std::string error;
    if (!loadModule(moduleName, &module, &error)) return usage(error);
    if (!module.setting(key)) return usage("unknown setting \"" + key + "\" for module " + moduleName);
    if (ScreenSaverDefaults::storeDirectory().empty())
        return fail("no folder to keep settings in (neither XDG_CONFIG_HOME nor HOME is set)");

    // Closing a sheet restarts some engines, which needs GL; without GL the
    // store is still written.
    std::string glError;
    auto driver = createHeadlessGLDriver(&glError);
    if (driver) setGLDriver(driver.get());
    // A value the control cannot take is refused before anything (even the
    // lock file) is written. That first pass only finds out whether the value
    // fits: what the sheet says about it (an alert) is said once, by the pass
    // that stores it.
    PanelHandlers quiet;
    quiet.alert = [](const std::string&, const std::string&, const std::vector<std::string>&) {
        return kAlertDefaultReturn;
    };
    setPanelHandlers(quiet);
    int status = changeThroughSheet(module, key, value, false);
    setPanelHandlers(PanelHandlers{});
    if (status == kExitOk) {
        // Held from reading the store to writing it, so that several `set`s
        // at once each change the settings the one before them stored.
        ScreenSaverDefaults::UpdateLock lock(module.descriptor->preferenceName);
        ScreenSaverDefaults* store = storeOf(module);
        if (!lock.held()) {
            status = fail("the settings of " + moduleName + " cannot be changed: " + lock.error());
        } else if (!store) {
            status = fail("no folder to keep settings in (neither XDG_CONFIG_HOME nor HOME is set)");
        } else {
            store->reload();
            // What the store logs while OK writes it: on failure its reason
            // becomes part of the one line this command ends with.
            std::vector<std::pair<std::string, std::string>> logged;
            setLogSink([&logged](std::string_view from, std::string_view text) {
                logged.emplace_back(std::string(from), std::string(text));
            });
            status = changeThroughSheet(module, key, value, true);
            setLogSink(nullptr);
            const bool stored = store->objectForKey(key) &&
                                store->lastSynchronize() == ScreenSaverDefaults::SynchronizeResult::Stored;
            if (status == kExitOk && !stored) {
                std::string reason = "the settings of " + moduleName + " could not be stored";
                if (!logged.empty()) reason = logged.back().second;
                logged.clear();
                status = fail(reason);
            }
            for (const auto& [from, text] : logged) SysLogLine(from, text);
        }
    }
    setGLDriver(nullptr);
    return status;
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
