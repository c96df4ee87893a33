#pragma once
#include <optional>
#include <string>
#include <vector>

// A module's folder: <modules>/<name>/ holding the plug-in and its Resources/.
class Bundle {
public:
    // The bundle of the module with this name, found on the module search path
    // ($LUMORA_MODULE_PATH, a colon-separated list, then the folder installed
    // beside the lumora program). Its paths are empty when it is not found.
    static Bundle named(const std::string& moduleName);
    // Records where a module was loaded from, ahead of the search path.
    static void registerModuleFolder(const std::string& moduleName, const std::string& folder);
    // Every folder that may hold modules, in search order.
    static std::vector<std::string> moduleSearchPath();

    const std::string& moduleName() const { return moduleName_; }
    const std::string& bundlePath() const { return bundlePath_; }
    std::string resourcePath() const;
    // <Resources>/<name>.<type> when that file exists, else nullopt.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;

private:
    std::string moduleName_;
    std::string bundlePath_;
};
