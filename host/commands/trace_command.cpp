// SPDX-License-Identifier: MIT
// lumora trace MODULE: runs the module headless exactly as `render` does and,
// after every K-th frame, prints the engine's state tables as JSON lines. A
// module with a trace command of its own (the aquarium's tick trace) is
// handed the arguments instead.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "command_registry.h"
#include "exit_status.h"
#include "headless_run.h"
#include "lumora/trace.h"
#include "command_line.h"
#include "options.h"

namespace {
// Steps a module without a window and writes its state as text after chosen frames. traceCommand
// loads the module first, because the module decides which options and tables exist, and only then
// parses the rest of the command line. All values are checked before the run is opened, so a usage
// error found here costs no frames. In the loop each frame is stepped, and on the chosen ones the
// module's trace fills a shared string that goes to standard output.
constexpr const char* kUsage =
    "trace MODULE [--frames N] [--every K] [--tables NAME,...] [--seed S] [--size WxH] [--preview] "
    "[--set KEY=VALUE]...";

int usage(const std::string& message) { return reportUsage("trace", message); }

// Splits at commas and keeps empty names in between: "a,,b" gives "a", "" and "b", so the empty
// one must still pass the table check. A comma at the end adds nothing: "a," gives just "a".
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::stringstream in(text);
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
    return names;
}

void printHelp(const std::string& module, const ModuleTrace& trace) {
    std::printf("usage: lumora %s\n", kUsage);
    for (std::size_t i = 0; i < trace.optionCount; ++i) {
        const TraceOptionInfo& o = trace.options[i];
        std::printf("  %s %s  %s\n", o.flag, o.valueName, o.description);
    }
    std::printf("tables of %s:\n", module.c_str());
    for (std::size_t i = 0; i < trace.tableCount; ++i)
        std::printf("  %-16s %s\n", trace.tables[i].name, trace.tables[i].description);
}

bool knownTable(const ModuleTrace& trace, const std::string& name) {
    for (std::size_t i = 0; i < trace.tableCount; ++i)
        if (name == trace.tables[i].name) return true;
    return false;
}


// A count shorter than the text means the write failed. Success may only mean that the text
// reached the buffer of stdout, so the caller still has to flush.
bool writeAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

int traceCommand(int argc, char** argv) {
    // The module comes first; its own trace command takes over when it has one.
    if (argc < 2 || argv[1][0] == '-') return usage("which module? (see lumora list)");
    LoadedModule module;
    std::string error;
    if (!loadModule(argv[1], &module, &error)) return usage(error);
    for (std::size_t i = 0; i < module.descriptor->commandCount; ++i) {
        const ModuleCommand& c = module.descriptor->commands[i];
        // The module's command gets only what follows the module's name, so its argv[0] is already
        // the first argument and not a program name.
        if (std::strcmp(c.name, "trace") == 0) return c.run(argc - 2, argv + 2);
    }
    const ModuleTrace* trace = module.descriptor->trace;
    if (!trace) return usage("module " + module.name + " has no engine trace");

    CommonRunOptions options;
    options.module = module.name;
    long long frames = 100;
    long long every = 1;
    std::vector<std::string> tables;
    CommandLine line("trace");
    CommonRunFlags common;
    std::optional<std::string> framesText, everyText, tablesText;
    bool help = false;
    declareCommonRunOptions(line, &common, nullptr);
    line.flag("-h,--help", &help);
    line.text("--frames", &framesText, "a whole number of at least 1");
    line.text("--every", &everyText, "a whole number of at least 1");
    line.text("--tables", &tablesText, "NAME,... (see lumora trace " + module.name + " --help)");
    // Sized once before the loop, because the parser is given the address of each element and a
    // vector that grew later would move them.
    std::vector<std::optional<std::string>> ownValues(trace->optionCount);
    for (std::size_t i = 0; i < trace->optionCount; ++i)
        line.text(trace->options[i].flag, &ownValues[i], trace->options[i].valueName);
    // The module's name came first and is not parsed again.
    if (int status = line.parse(argc - 1, argv + 1)) return status;
    if (help) {
        printHelp(module.name, *trace);
        return kExitOk;
    }
    if (int status = takeCommonRunOptions(line, common, &options)) return status;
    if (framesText) {
        auto n = parseInteger(*framesText, 1, 100000000);
        if (!n) return line.refuse("--frames");
        frames = *n;
    }
    if (everyText) {
        auto n = parseInteger(*everyText, 1, 100000000);
        if (!n) return line.refuse("--every");
        every = *n;
    }
    if (tablesText) {
        if (tablesText->empty()) return line.refuse("--tables");
        tables = splitNames(*tablesText);
        for (const std::string& name : tables)
            if (!knownTable(*trace, name)) return usage("module " + module.name + " has no table \"" + name + "\"");
    }
    // Options that were not given are skipped, so set is called only with text from the command
    // line. This happens before the run is opened.
    for (std::size_t i = 0; i < trace->optionCount; ++i)
        if (ownValues[i] && !trace->options[i].set(ownValues[i]->c_str(), &error)) return usage(error);

    // With 50 frames and every 60, no frame number from 1 to 50 divides by 60, so the run would
    // print nothing.
    if (every > frames) {
        return usage("--every " + std::to_string(every) + " is more than --frames " + std::to_string(frames) +
                     ": no frame would be traced");
    }

    HeadlessRun run;
    int status = run.open("trace", options);
    if (status != kExitOk) return status;
    std::string lines;
    TraceOutput out(lines, tables);
    // Frames count from 1, so 25 frames with every 10 trace frames 10 and 20.
    for (long long frame = 1; frame <= frames && status == kExitOk; ++frame) {
        status = run.step();
        if (status != kExitOk || frame % every != 0) continue;
        // The string is reused for each traced frame; without clearing it, earlier frames would be
        // printed again.
        lines.clear();
        trace->write(out, frame);
        if (!writeAll(lines)) status = reportFailure("trace", std::string("cannot write the trace: ") + std::strerror(errno));
    }
    run.close();
    // A full disk or closed output may show only when the buffer is flushed. An earlier failure
    // keeps its own status and message.
    if (status == kExitOk && std::fflush(stdout) != 0)
        status = reportFailure("trace", std::string("cannot write the trace: ") + std::strerror(errno));
    return status;
}
}  // namespace

LUMORA_HOST_COMMAND("trace", kUsage, traceCommand);
