// SPDX-License-Identifier: MIT
// The lumora program: runs, renders and configures the screen saver modules.
#include <cstdio>
#include <cstring>
#include <string>

#include "command_registry.h"
#include "command_help.h"
#include "exit_status.h"
#include "hack_mode.h"
#include "heap_reuse.h"
#include "module_loader.h"
#include "termination.h"

namespace {
void printUsage(FILE* to) {
    std::fprintf(to, "usage: lumora COMMAND ...\n");
    for (const HostCommand& c : hostCommands()) std::fprintf(to, "  lumora %s\n", c.usage);
    std::fprintf(to, "  lumora COMMAND MODULE ...   (a module's own command, such as trace)\n");
    std::fprintf(to, "  lumora --version\n");
}

// "lumora trace aquarium ..." runs the command "trace" that the module offers.
int runModuleCommand(const std::string& command, int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "lumora: unknown command \"%s\"\n", command.c_str());
        printUsage(stderr);
        return kExitUsage;
    }
    LoadedModule module;
    std::string error;
    if (!loadModule(argv[2], &module, &error)) {
        std::fprintf(stderr, "lumora %s: %s\n", command.c_str(), error.c_str());
        return kExitUsage;
    }
    for (std::size_t i = 0; i < module.descriptor->commandCount; ++i) {
        const ModuleCommand& c = module.descriptor->commands[i];
        if (command == c.name) return c.run(argc - 3, argv + 3);
    }
    std::fprintf(stderr, "lumora: module %s has no command \"%s\"\n", argv[2], command.c_str());
    return kExitUsage;
}
// True when the command line asks a host command for its help: --help or -h
// anywhere but where a value is expected (after --set, or as the value of
// `prefs MODULE set KEY VALUE`). The trace of one module answers --help
// itself, with that module's tables.
bool asksForHelp(int argc, char** argv) {
    const std::string command = argv[1];
    if (command == "trace" && argc > 2 && argv[2][0] != '-') return false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--set" || arg == "--out") {
            ++i;
        } else if (command == "prefs" && arg == "set") {
            i += 2;
        } else if (arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

// The commands that draw frames. They keep freed memory for the next frame;
// the others only read and write files, and keep the allocator's default
// under which each large picture has a mapping of its own, returned when it
// is freed: what they hold at a time is then what they use, wherever the
// small blocks between two pictures happened to fall in the heap.
bool drawsFrames(const std::string& command) {
    for (const char* name : {"run", "render", "bench", "config"})
        if (command == name) return true;
    return false;
}

int runCommandLine(int argc, char** argv) {
    const std::string hack = hackModuleName(argv[0]);
    if (!hack.empty()) {
        keepFreedMemoryForReuse();
        return runAsHack(hack, argc, argv);
    }
    if (argc < 2) {
        printUsage(stderr);
        return kExitUsage;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("lumora %s\n", LUMORA_VERSION);
        return kExitOk;
    }
    if (!std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        if (argc > 2 && !std::strcmp(argv[2], "--man")) {
            printManualPage(stdout);
        } else if (argc > 2) {
            printCommandHelp(stdout, argv[2]);
        } else {
            printProgramHelp(stdout);
        }
        return kExitOk;
    }
    std::string command = argv[1];
    for (const HostCommand& c : hostCommands()) {
        if (command != c.name) continue;
        if (asksForHelp(argc, argv)) {
            printCommandHelp(stdout, command);
            return kExitOk;
        }
        if (drawsFrames(command)) keepFreedMemoryForReuse();
        return c.run(argc - 1, argv + 1);
    }
    return runModuleCommand(command, argc, argv);
}
}  // namespace

int main(int argc, char** argv) {
    installTerminationHandling();
    const int status = runCommandLine(argc, argv);
    endIfTerminated();
    return status;
}
