// SPDX-License-Identifier: MIT
#include "hack_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "command_registry.h"
#include "exit_status.h"
#include "hack_documents.h"
#include "hack_options.h"
#include "lumora/defaults.h"
#include "lumora/log.h"
#include "module_loader.h"

namespace {
constexpr const char* kPrefix = "lumora-";

int usage(const std::string& module, const std::string& message) {
    std::fprintf(stderr, "lumora-%s: %s (lumora-%s -help lists the options)\n", module.c_str(), message.c_str(),
                 module.c_str());
    return kExitUsage;
}

// The daemon's flags come with one dash; two dashes are taken the same way.
std::string flagName(const char* arg) {
    if (arg[0] != '-') return {};
    const char* name = arg + (arg[1] == '-' ? 2 : 1);
    return name;
}
}  // namespace

// Only the part after the last slash counts. The bare prefix gives an empty string, which main
// takes as not a hack.
std::string hackModuleName(const char* argv0) {
    if (!argv0) return {};
    const char* base = std::strrchr(argv0, '/');
    base = base ? base + 1 : argv0;
    if (std::strncmp(base, kPrefix, std::strlen(kPrefix)) != 0) return {};
    return base + std::strlen(kPrefix);
}

int runAsHack(const std::string& moduleName, int argc, char** argv) {
    // What the store holds is never read: the options and the module's
    // defaults are all a hack runs on.
    ScreenSaverDefaults::useDefaultsOnly();
    LoadedModule module;
    std::string error;
    if (!loadModule(moduleName, &module, &error)) return usage(moduleName, error);
    HackDescription hack;
    if (!describeHack(module, &hack, &error)) return usage(moduleName, error);

    std::vector<std::string> args = {"run", moduleName};
    bool sound = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = flagName(argv[i]);
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (flag == "help" || flag == "h") {
            const std::string text = hackHelpText(hack);
            std::fwrite(text.data(), 1, text.size(), stdout);
            return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
        } else if (flag == "root") {
            args.push_back("--root");
        } else if (flag == "window") {
            // A window of its own: what run does anyway.
        } else if (flag == "window-id") {
            const char* id = value();
            if (!id) return usage(moduleName, "-window-id needs an X window id");
            args.insert(args.end(), {"--window-id", id});
        } else if (flag == "fps") {
            args.push_back("--fps");
        } else if (flag == "sound") {
            sound = true;
        } else if (flag == "verbose") {
            verbose = true;
        } else if (flag == "install") {
            // A private colormap: the picture is true colour, nothing to install.
        } else if (flag == "visual") {
            // The visual is the GL one the hack chooses.
            if (!value()) return usage(moduleName, "-visual needs a value");
        } else if (flag == "geometry") {
            const char* geometry = value();
            if (!geometry) return usage(moduleName, "-geometry needs WIDTHxHEIGHT");
            std::string size = geometry;
            size = size.substr(0, size.find_first_of("+-"));
            args.insert(args.end(), {"--size", size});
        } else if (const HackOption* option = flag.empty() ? nullptr : findHackOption(hack, flag)) {
            const char* v = value();
            if (!v) return usage(moduleName, "-" + option->name + " needs a value");
            args.insert(args.end(), {"--set", option->key + "=" + v});
        } else {
            return usage(moduleName, std::string("unknown option ") + argv[i]);
        }
    }
    // Silent unless asked: the dummy driver opens no sound device at all.
    if (!sound) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!verbose) setLogSink([](std::string_view, std::string_view) {});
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
