#include "hack_mode.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "command_registry.h"
#include "exit_status.h"
#include "module_loader.h"

namespace {
constexpr const char* kPrefix = "lumora-";

int usage(const std::string& module, const std::string& message) {
    std::fprintf(stderr, "lumora-%s: %s\n", module.c_str(), message.c_str());
    return kExitUsage;
}

// The daemon's flags come with one dash; two dashes are taken the same way.
std::string flagName(const char* arg) {
    if (arg[0] != '-') return {};
    const char* name = arg + (arg[1] == '-' ? 2 : 1);
    return name;
}

// A setting by its option ("-fish-a"), or by its key as older dialogs pass
// it ("-a", in any case).
const SettingInfo* settingNamed(const LoadedModule& module, const std::string& name) {
    for (const SettingInfo* s : module.settings())
        if (s->option && s->option[0] == '-' && name == s->option + 1) return s;
    for (const SettingInfo* s : module.settings())
        if (strcasecmp(s->key, name.c_str()) == 0) return s;
    return nullptr;
}
}  // namespace

std::string hackModuleName(const char* argv0) {
    if (!argv0) return {};
    const char* base = std::strrchr(argv0, '/');
    base = base ? base + 1 : argv0;
    if (std::strncmp(base, kPrefix, std::strlen(kPrefix)) != 0) return {};
    return base + std::strlen(kPrefix);
}

int runAsHack(const std::string& moduleName, int argc, char** argv) {
    LoadedModule module;
    std::string error;
    if (!loadModule(moduleName, &module, &error)) return usage(moduleName, error);

    std::vector<std::string> args = {"run", moduleName};
    for (int i = 1; i < argc; ++i) {
        const std::string flag = flagName(argv[i]);
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (flag == "root") {
            args.push_back("--root");
        } else if (flag == "window") {
            // A window of its own: what run does anyway.
        } else if (flag == "window-id") {
            const char* id = value();
            if (!id) return usage(moduleName, "-window-id needs an X window id");
            args.insert(args.end(), {"--window-id", id});
        } else if (flag == "fps") {
            args.push_back("--fps");
        } else if (flag == "install") {
            // A private colormap: the picture is true colour, nothing to install.
        } else if (flag == "delay" || flag == "visual") {
            // The module paces its own frames; the visual is the GL one.
            if (!value()) return usage(moduleName, "-" + flag + " needs a value");
        } else if (flag == "geometry") {
            const char* geometry = value();
            if (!geometry) return usage(moduleName, "-geometry needs WIDTHxHEIGHT");
            std::string size = geometry;
            size = size.substr(0, size.find_first_of("+-"));
            args.insert(args.end(), {"--size", size});
        } else if (const SettingInfo* setting = flag.empty() ? nullptr : settingNamed(module, flag)) {
            const char* v = value();
            if (!v) return usage(moduleName, "-" + flag + " needs a value");
            args.insert(args.end(), {"--set", std::string(setting->key) + "=" + v});
        } else {
            return usage(moduleName, std::string("unknown option ") + argv[i]);
        }
    }
    for (const HostCommand& c : hostCommands()) {
        if (std::strcmp(c.name, "run") != 0) continue;
        std::vector<char*> runArgv;
        for (std::string& a : args) runArgv.push_back(a.data());
        runArgv.push_back(nullptr);
        return c.run(static_cast<int>(runArgv.size() - 1), runArgv.data());
    }
    std::fprintf(stderr, "lumora-%s: this program cannot run modules\n", moduleName.c_str());
    return kExitFailure;
}
