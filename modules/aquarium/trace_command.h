// SPDX-License-Identifier: MIT
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// `lumora trace aquarium`: runs the tank headless and prints it tick by tick.
namespace aquarium {

struct TraceOptions {
    long ticks = 100;
    bool seeded = false;
    unsigned seed = 0;
    std::vector<std::pair<std::string, float>> settings;  // --set KEY=VALUE, in order
    bool cache = false;
    bool help = false;  // --help: print the usage and stop
};

constexpr const char* kTraceUsage =
    "trace aquarium [--ticks N] [--seed S] [--set KEY=VALUE]... [--cache]";

// False with a reason for an unknown option or a malformed value.
bool parseTraceOptions(int argc, char** argv, TraceOptions* options, std::string* error);

// Reads the settings, applies the overrides, runs the ticks and writes the
// lines to `out`. Returns the exit status.
int runTrace(const TraceOptions& options, std::FILE* out, std::FILE* err);

// The module command: options in argv[0 ... argc-1].
int traceCommand(int argc, char** argv);

}  // namespace aquarium
