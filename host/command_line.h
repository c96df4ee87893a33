// SPDX-License-Identifier: MIT
#pragma once
#include <CLI/CLI.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The flags of one host command, declared once and parsed by CLI11, with the
// program's own one-line messages: "unknown option X", "unexpected argument
// X", and for each flag the sentence saying what its value must be, both when
// the value is missing and when the command checks it and refuses it.
class CommandLine {
public:
    explicit CommandLine(std::string command);

    // A flag with a value, taken as text (the last one counts when given twice).
    void text(const std::string& flag, std::optional<std::string>* into, std::string needs);
    // A flag that may be given again and again, each value kept in order.
    void texts(const std::string& flag, std::vector<std::string>* into, std::string needs);
    // A flag without a value.
    void flag(const std::string& flag, bool* into);
    // One word without a flag (the module); a second is unexpected.
    void word(std::string* into);

    // Parses argv[1..] (argv[0] is the command's name). Returns kExitOk, or
    // prints "lumora COMMAND: reason" and returns kExitUsage.
    int parse(int argc, char** argv);
    // "lumora COMMAND: FLAG needs ..." and kExitUsage, for a value the command refused.
    int refuse(const std::string& flag) const;
    // "lumora COMMAND: message" and kExitUsage.
    int usage(const std::string& message) const;

private:
    std::string command_;
    CLI::App app_;
    std::map<std::string, std::string> needs_;
};

// The --set, --seed, --size and --preview flags run, render, trace and bench
// share, and the module's name; checked by takeCommonRunOptions.
struct CommonRunOptions;
struct CommonRunFlags {
    std::optional<std::string> size, seed;
    std::vector<std::string> set;
    bool preview = false;
    std::optional<std::string> rate;
};
// module: where the module's name goes, or null when the caller took it already.
void declareCommonRunOptions(CommandLine& line, CommonRunFlags* flags, std::string* module);
// --rate HZ, for the commands that draw pictures at a rate.
void declareRateOption(CommandLine& line, CommonRunFlags* flags);
// Turns the shared flags into options; kExitOk, or the usage status after one line.
int takeCommonRunOptions(const CommandLine& line, const CommonRunFlags& flags, CommonRunOptions* options);
