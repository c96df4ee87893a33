// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "exit_status.h"
#include "options.h"
#include "view_session.h"

// Wraps a CLI11 parser so that a host command reports bad arguments in the program's own words. A
// command declares its flags, giving pointers to its own variables, then calls parse, which fills
// them; takeCommonRunOptions afterwards checks the shared flags' text and converts it. The phrase
// given with a value flag is kept in needs_ and serves both a missing value and one refused later.
// The pointers are held until parse runs, so the variables must outlive it. app_ is built from
// command_, so command_ must stay declared before it in the class.
CommandLine::CommandLine(std::string command) : command_(std::move(command)), app_("lumora " + command_) {
    // The program answers --help itself, from its one description of the commands.
    app_.set_help_flag();
    // Unknown arguments are collected instead of thrown, so parse can word the message for them.
    app_.allow_extras();
}

void CommandLine::text(const std::string& flag, std::optional<std::string>* into, std::string needs) {
    needs_[flag] = std::move(needs);
    // The target is written only when the flag is given, so an empty optional afterwards means it
    // was absent.
    app_.add_option_function<std::string>(flag, [into](const std::string& v) { *into = v; })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void CommandLine::texts(const std::string& flag, std::vector<std::string>* into, std::string needs) {
    needs_[flag] = std::move(needs);
    // Each occurrence takes exactly one value; otherwise the module's name after "--set KEY=VALUE"
    // would be swallowed as another setting.
    app_.add_option(flag, *into)->take_all()->allow_extra_args(false);
}

void CommandLine::flag(const std::string& flag, bool* into) { app_.add_flag(flag, *into); }

void CommandLine::word(std::string* into) { app_.add_option("word", *into); }

int CommandLine::usage(const std::string& message) const { return reportUsage(command_.c_str(), message); }

int CommandLine::refuse(const std::string& flag) const {
    auto it = needs_.find(flag);
    return usage(flag + " needs " + (it == needs_.end() ? std::string("a value") : it->second));
}

int CommandLine::parse(int argc, char** argv) {
    try {
        // CLI11 takes the arguments last to first.
        std::vector<std::string> args(argv + 1, argv + argc);
        std::reverse(args.begin(), args.end());
        app_.parse(args);
    } catch (const CLI::ParseError& e) {
        // A flag whose value is missing: CLI11 names it before a colon.
        const std::string what = e.what();
        // Without a colon find gives npos and the whole message is taken, which matches no flag
        // and is reported as it stands.
        const std::string flag = what.substr(0, what.find(':'));
        if (needs_.count(flag)) return refuse(flag);
        return usage(what);
    }
    // Only the first leftover is reported, since both branches return.
    for (const std::string& extra : app_.remaining()) {
        if (!extra.empty() && extra[0] == '-') return usage("unknown option " + extra);
        return usage("unexpected argument " + extra);
    }
    return kExitOk;
}

void declareCommonRunOptions(CommandLine& line, CommonRunFlags* flags, std::string* module) {
    if (module) line.word(module);
    line.flag("--preview", &flags->preview);
    line.text("--size", &flags->size, "WIDTHxHEIGHT (for example 800x600), each 1 to 16384");
    line.texts("--set", &flags->set, "KEY=VALUE");
    line.text("--seed", &flags->seed, "a whole number from 0 to 4294967295");
}

void declareRateOption(CommandLine& line, CommonRunFlags* flags) {
    line.text("--rate", &flags->rate, "a whole number of pictures a second from 1 to 1000");
}

// Stops at the first value that does not fit, so on a usage status the options may be partly
// filled and should not be used.
int takeCommonRunOptions(const CommandLine& line, const CommonRunFlags& flags, CommonRunOptions* options) {
    options->preview = flags.preview;
    if (flags.size) {
        options->size = parseSize(*flags.size);
        if (!options->size) return line.refuse("--size");
    }
    for (const std::string& assignment : flags.set) {
        auto kv = parseAssignment(assignment);
        if (!kv) return line.refuse("--set");
        options->overrides.push_back({kv->first, kv->second});
    }
    if (flags.seed) {
        // The upper bound is 2^32 - 1, so the cast below keeps the value where unsigned has 32
        // bits.
        auto n = parseInteger(*flags.seed, 0, 4294967295LL);
        if (!n) return line.refuse("--seed");
        options->seed = static_cast<unsigned>(*n);
    }
    // Stays empty for a command that did not call declareRateOption.
    if (flags.rate) {
        auto n = parseInteger(*flags.rate, 1, 1000);
        if (!n) return line.refuse("--rate");
        options->rate = static_cast<int>(*n);
    }
    return kExitOk;
}
