#include "lumora/bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>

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

std::vector<std::string> Bundle::moduleSearchPath() {
    std::vector<std::string> path;
    if (const char* env = std::getenv("LUMORA_MODULE_PATH")) {
        std::string list(env);
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            if (end > start) path.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    std::string bin = programFolder();
    if (!bin.empty()) {
        // The build tree keeps the modules in lib/; an installed program in
        // the architecture's library folder.
        path.push_back(bin + "/../lib/lumora/modules");
        const std::string installed = bin + "/../" LUMORA_INSTALLED_MODULE_DIR;
        if (installed != path.back()) path.push_back(installed);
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
