// SPDX-License-Identifier: MIT
#include "trace_command.h"

#include <charconv>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "fish_records.h"
#include "fish_settings.h"
#include "fish_tank.h"
#include "lumora/defaults.h"
#include "texture_cache.h"
#include "trace_json.h"

namespace aquarium {

namespace {

template <typename Number>
bool parseWhole(std::string_view text, Number* value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    // The whole text must be used up: "12x" parses as 12 but stops at the x, so it is refused, as
    // is an empty value.
    return result.ec == std::errc() && result.ptr == end;
}

// "--name VALUE" or "--name=VALUE"; advances i past what it used.
bool optionValue(int argc, char** argv, int& i, std::string_view name, std::string_view* value,
                 bool* matched) {
    const std::string_view arg = argv[i];
    *matched = false;
    if (arg.substr(0, name.size()) != name) return true;
    if (arg.size() == name.size()) {
        *matched = true;
        // This is the one failing case: the name is the last argument and has no value after it. A
        // name that doesn't match returns true with matched false, so the caller tries the next
        // option.
        if (i + 1 >= argc) return false;
        *value = argv[++i];
        return true;
    }
    // A longer word that merely begins with the name, such as "--seedling" for "--seed", is not a
    // match.
    if (arg[name.size()] != '=') return true;
    *matched = true;
    *value = arg.substr(name.size() + 1);
    return true;
}

// Releases seen by the cache during the current tick; the trace draws no pictures.
std::vector<int>* releasedThisTick = nullptr;
void ignoreLoad(const char*, int) {}
// Does nothing unless a trace has set the pointer.
void recordRelease(int frame) {
    if (releasedThisTick != nullptr) releasedThisTick->push_back(frame);
}

}  // namespace

bool parseTraceOptions(int argc, char** argv, TraceOptions* options, std::string* error) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        bool matched = false;
        if (arg == "--cache") {
            options->cache = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options->help = true;
            continue;
        }
        if (!optionValue(argc, argv, i, "--ticks", &value, &matched)) {
            *error = "--ticks needs a number of ticks";
            return false;
        }
        if (matched) {
            // A minus sign parses, since ticks is signed, so negative numbers need their own test.
            if (!parseWhole(value, &options->ticks) || options->ticks < 0) {
                *error = "--ticks needs a whole number of 0 or more, not \"" + std::string(value) + "\"";
                return false;
            }
            continue;
        }
        if (!optionValue(argc, argv, i, "--seed", &value, &matched)) {
            *error = "--seed needs a number";
            return false;
        }
        if (matched) {
            if (!parseWhole(value, &options->seed)) {
                *error = "--seed needs a whole number of 0 or more, not \"" + std::string(value) + "\"";
                return false;
            }
            options->seeded = true;
            continue;
        }
        if (!optionValue(argc, argv, i, "--set", &value, &matched)) {
            *error = "--set needs KEY=VALUE";
            return false;
        }
        if (matched) {
            // Splits at the first equals sign. "--set=a=2" arrives here as "a=2", because
            // optionValue has already removed the option's name, and gives key "a" and number 2.
            const std::size_t eq = value.find('=');
            const std::optional<float> number =
                eq == std::string_view::npos ? std::nullopt : parseFloat(std::string(value.substr(eq + 1)));
            if (eq == std::string_view::npos || eq == 0 || !number) {
                *error = "--set needs KEY=VALUE with a number, not \"" + std::string(value) + "\"";
                return false;
            }
            options->settings.emplace_back(std::string(value.substr(0, eq)), *number);
            continue;
        }
        *error = "unknown option \"" + std::string(arg) + "\"";
        return false;
    }
    return true;
}

int runTrace(const TraceOptions& options, std::FILE* out, std::FILE* err) {
    readFishSettings();
    // Overrides come after the stored settings so that they take precedence. A refused one returns
    // before the cache functions are swapped, so there is nothing to restore.
    for (const auto& [key, value] : options.settings) {
        std::string error;
        if (!applyFishSetting(key, value, &error)) {
            std::fprintf(err, "lumora trace aquarium: %s\n", error.c_str());
            return 2;
        }
    }
    // Seeds both C library generators before FISH_init, so random draws made from them during
    // set-up repeat as well.
    if (options.seeded) {
        ::srandom(options.seed);
        std::srand(options.seed);
    }

    const FrameTextureOps savedOps = frameTextureOps;
    // Must precede FISH_init and the steps, since the real functions need a current GL context.
    frameTextureOps = {ignoreLoad, recordRelease};
    std::vector<int> released;
    std::vector<int> loaded;
    releasedThisTick = &released;

    FISH_init();
    std::string lines;
    int status = 0;
    const int slots = activeSlotCount();
    for (long tick = 1; tick <= options.ticks; ++tick) {
        // Emptied before the step, so the list holds this tick's releases alone; any made during
        // FISH_init are dropped here too.
        released.clear();
        FISH_step();
        lines.clear();
        for (int slot = 0; slot < slots; ++slot) appendSlotLine(lines, tick, slot, fishdata[slot]);
        if (options.cache) {
            loaded.clear();
            // The load flags outlast the step, until the next beginFrameCacheStep clears them.
            // Frames are listed in ascending order, and one without a filename is listed too if it
            // was flagged.
            for (int f = 0; f < kFrameIndices; ++f) {
                if (flgTextureRead[f]) loaded.push_back(f);
            }
            appendCacheLine(lines, tick, loaded, released);
        }
        if (std::fwrite(lines.data(), 1, lines.size(), out) != lines.size()) {
            std::fprintf(err, "lumora trace aquarium: cannot write the trace: %s\n", std::strerror(errno));
            status = 1;
            // Leaves the loop rather than the function, so the clean-up below still runs.
            break;
        }
    }
    // Output may still sit in the stream's buffer, so a full disk can show up only at this flush.
    // It is skipped after a failed write to avoid a second message.
    if (status == 0 && std::fflush(out) != 0) {
        std::fprintf(err, "lumora trace aquarium: cannot write the trace: %s\n", std::strerror(errno));
        status = 1;
    }

    // The pointer refers to a local vector, so it must not outlive this call.
    releasedThisTick = nullptr;
    frameTextureOps = savedOps;
    return status;
}

int traceCommand(int argc, char** argv) {
    TraceOptions options;
    std::string error;
    if (!parseTraceOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "lumora trace aquarium: %s\nusage: lumora %s\n", error.c_str(), kTraceUsage);
        return 2;
    }
    if (options.help) {
        std::printf("usage: lumora %s\n", kTraceUsage);
        return 0;
    }
    return runTrace(options, stdout, stderr);
}

}  // namespace aquarium
