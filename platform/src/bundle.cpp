// SPDX-License-Identifier: MIT
#include "lumora/bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>

#include "lumora/log.h"

// Where an installed program keeps its plug-ins and their resources, below
// its prefix (the build sets them from the install layout).
#ifndef LUMORA_INSTALLED_MODULE_DIR
#define LUMORA_INSTALLED_MODULE_DIR "lib/lumora/modules"
#endif
#ifndef LUMORA_INSTALLED_RESOURCE_DIR
#define LUMORA_INSTALLED_RESOURCE_DIR "share/lumora/modules"
#endif

namespace {
std::map<std::string, std::string>& registeredFolders() {
    static std::map<std::string, std::string> folders;
    return folders;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string programFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string exe(buf, static_cast<size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// A resource name or type must stay inside the Resources folder.
bool isPlainName(const std::string& s) {
    return !s.empty() && s.find('/') == std::string::npos && s != "." && s != "..";
}
}  // namespace

void Bundle::registerModuleFolder(const std::string& moduleName, const std::string& folder) {
    registeredFolders()[moduleName] = folder;
}

std::vector<std::string> Bundle::searchPathFrom(const char* list, const std::string& installed,
                                                std::vector<std::string>* refused) {
    std::vector<std::string> path;
    bool installedPlaced = false;
    auto placeInstalled = [&] {
        if (!installedPlaced && !installed.empty()) path.push_back(installed);
        installedPlaced = true;
    };
    std::vector<std::string> entries;
    bool emptyEntry = false;
    if (list) {
        const std::string text(list);
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(':', start);
            if (end == std::string::npos) end = text.size();
            entries.push_back(text.substr(start, end - start));
            emptyEntry = emptyEntry || end == start;
            start = end + 1;
        }
    }
    // Without an empty entry the installed folder comes first; an empty entry
    // ("/my/modules:" or ":/my/modules") says where it goes instead.
    if (!emptyEntry) placeInstalled();
    for (const std::string& entry : entries) {
        if (entry.empty()) {
            placeInstalled();
        } else if (entry[0] != '/') {
            // A relative folder would load plug-ins from wherever the program
            // happens to be started.
            if (refused) refused->push_back(entry);
        } else {
            path.push_back(entry);
        }
    }
    placeInstalled();
    return path;
}

std::vector<std::string> Bundle::moduleSearchPath() {
    std::string bin = programFolder();
    std::vector<std::string> refused;
    // The build tree keeps the modules in lib/; an installed program in the
    // architecture's library folder.
    std::string installed;
    if (!bin.empty()) {
        installed = bin + "/../lib/lumora/modules";
        if (!isDirectory(installed)) installed = bin + "/../" LUMORA_INSTALLED_MODULE_DIR;
    }
    std::vector<std::string> path = searchPathFrom(std::getenv("LUMORA_MODULE_PATH"), installed, &refused);
    static bool warned = false;
    if (!refused.empty() && !warned) {
        warned = true;
        std::string names;
        for (const auto& r : refused) names += (names.empty() ? "" : ", ") + r;
        SysLog("lumora", "LUMORA_MODULE_PATH: folders that are not absolute are not searched (%s)", names.c_str());
    }
    return path;
}

Bundle Bundle::named(const std::string& moduleName) {
    Bundle b;
    b.moduleName_ = moduleName;
    if (!isPlainName(moduleName)) return b;
    auto it = registeredFolders().find(moduleName);
    if (it != registeredFolders().end()) {
        b.bundlePath_ = it->second;
        return b;
    }
    for (const std::string& root : moduleSearchPath()) {
        std::string candidate = root + "/" + moduleName;
        if (isDirectory(candidate)) {
            b.bundlePath_ = candidate;
            break;
        }
    }
    return b;
}

std::string Bundle::resourcePath() const {
    if (bundlePath_.empty()) return {};
    // Beside the plug-in in the build tree; installed, resources live in the
    // data folder, apart from the architecture-dependent plug-ins.
    const std::string beside = bundlePath_ + "/Resources";
    if (isDirectory(beside)) return beside;
    const std::string bin = programFolder();
    const std::string shared = bin + "/../" LUMORA_INSTALLED_RESOURCE_DIR "/" + moduleName_ + "/Resources";
    if (!bin.empty() && isDirectory(shared)) return shared;
    return beside;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type) const {
    if (bundlePath_.empty() || !isPlainName(name)) return std::nullopt;
    std::string file = type.empty() ? name : name + "." + type;
    if (!isPlainName(file)) return std::nullopt;
    std::string path = resourcePath() + "/" + file;
    if (!isRegularFile(path)) return std::nullopt;
    return path;
}
