// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

// A module's folder: <modules>/<name>/ holding the plug-in and its Resources/.
class Bundle {
public:
    // The bundle of the module with this name, found on the module search
    // path. Its paths are empty when it is not found.
    static Bundle named(const std::string& moduleName);
    // Records where a module was loaded from, ahead of the search path.
    static void registerModuleFolder(const std::string& moduleName, const std::string& folder);
    // Every folder that may hold modules, in search order: the folder
    // installed beside the lumora program, then the absolute folders of
    // $LUMORA_MODULE_PATH (a colon-separated list). An empty entry in the list
    // stands for the installed folder, so "/my/modules:" searches /my/modules
    // first. Folders that are not absolute are not searched (one warning).
    static std::vector<std::string> moduleSearchPath();
    // The same order from a list and the installed folder; the entries left
    // out go to refused.
    static std::vector<std::string> searchPathFrom(const char* list, const std::string& installed,
                                                   std::vector<std::string>* refused);

    const std::string& moduleName() const { return moduleName_; }
    const std::string& bundlePath() const { return bundlePath_; }
    std::string resourcePath() const;
    // <Resources>/<name>.<type> when that file exists, else nullopt.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;

private:
    std::string moduleName_;
    std::string bundlePath_;
};
