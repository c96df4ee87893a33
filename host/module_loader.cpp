// SPDX-License-Identifier: MIT
#include "module_loader.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "lumora/bundle.h"
#include "lumora/platform_settings.h"

namespace {
// Finds modules as shared libraries on the search path, opens them and reads their settings
// tables. loadModule and installedModuleNames apply the same name rule and expect the same layout,
// ROOT/NAME/NAME.so. A successful loadModule fills in the descriptor that settings(), setting()
// and read() use without a null check, so the load must come first.
bool isPlainModuleName(const std::string& name) {
    // The empty name is refused here because all_of is true for an empty range.
    if (name.empty() || name == "." || name == "..") return false;
    // With no slash or dot let through, a name stays a single folder directly under a search root.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::vector<const SettingInfo*> LoadedModule::settings() const {
    std::vector<const SettingInfo*> all;
    for (std::size_t i = 0; i < descriptor->settingCount; ++i) all.push_back(&descriptor->settings[i]);
    // A module without a view has no look to set.
    if (descriptor->create)
        for (std::size_t i = 0; i < platformSettingCount(); ++i) all.push_back(&platformSettings()[i]);
    return all;
}

const SettingInfo* LoadedModule::setting(const std::string& key) const {
    // The module's own rows come first, so they win over a platform row with the same key.
    for (const SettingInfo* s : settings()) {
        if (key == s->key) return s;
    }
    return nullptr;
}

SettingReading LoadedModule::read(const SettingInfo& setting, const ScreenSaverDefaults* store) const {
    bool own = false;
    // Ownership is decided by address, not by key: pass a row obtained from settings() or
    // setting(), since a copy of a module's row would be read by the platform's rule.
    for (std::size_t i = 0; i < descriptor->settingCount; ++i) own = own || &descriptor->settings[i] == &setting;
    if (!own) return readSetting(setting, MissingKeyRule::EachKeyItsDefault, nullptr, store);
    return readSetting(setting, descriptor->missingKeys, descriptor->settings, store);
}

bool loadModule(const std::string& name, LoadedModule* out, std::string* error) {
    if (!isPlainModuleName(name)) {
        *error = "unknown module \"" + name + "\" (see lumora list)";
        return false;
    }
    for (const std::string& root : Bundle::moduleSearchPath()) {
        std::string folder = root + "/" + name;
        std::string library = folder + "/" + name + ".so";
        // The first root holding the library decides. If that library then fails to load, later
        // roots are not tried.
        if (!fileExists(library)) continue;
        // RTLD_NOW makes an unresolved function fail here rather than in the middle of a run;
        // RTLD_LOCAL keeps one module's symbols from serving another's lookups.
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            *error = "module " + name + " cannot be loaded: " + dlerror();
            return false;
        }
        using Entry = const ModuleDescriptor* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, LUMORA_MODULE_ENTRY_SYMBOL));
        const ModuleDescriptor* descriptor = entry ? entry() : nullptr;
        // The version is compared before any other field of the descriptor is used.
        if (!descriptor || descriptor->abiVersion != kModuleAbiVersion) {
            *error = "module " + name + " is not a Lumora module of this version";
            dlclose(handle);
            return false;
        }
        Bundle::registerModuleFolder(name, folder);
        out->name = name;
        out->folder = folder;
        out->descriptor = descriptor;
        return true;
    }
    *error = "unknown module \"" + name + "\" (see lumora list)";
    return false;
}

std::vector<std::string> installedModuleNames() {
    std::set<std::string> names;
    for (const std::string& root : Bundle::moduleSearchPath()) {
        DIR* dir = opendir(root.c_str());
        // A root that cannot be opened is skipped, not reported.
        if (!dir) continue;
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (isPlainModuleName(name) && fileExists(root + "/" + name + "/" + name + ".so")) names.insert(name);
        }
        closedir(dir);
    }
    return {names.begin(), names.end()};
}
