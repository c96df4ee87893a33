// SPDX-License-Identifier: MIT
// lumora sound play FILE... [--volume V]: plays sound files one after another
// through the single-sound engine the modules use, each to its end.

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "command_registry.h"
#include "exit_status.h"
#include "saverkit/sound.h"

namespace {

namespace engine = saverkit::sound::single;

// Checks the whole command line first, then plays the named files in order on one audio engine.
// soundCommand gathers the files and the volume before playFiles touches the audio device, so a
// wrong option is refused before any sound starts. playFiles starts the engine once, loads and
// polls the files in turn, and shuts the engine down at the end. An interrupt reaches the loop
// only through a flag that the signal handler sets.
constexpr const char* kUsage = "sound play FILE... [--volume V]";
// How often a playing sound is polled, as a module polls once per frame.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Stored by the signal handler and read by the playing loop, which is why it is a volatile
// sig_atomic_t. Nothing resets it, so one interrupt ends the whole list and not just the current
// file.
volatile sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

int usageError(const char* problem) {
    std::fprintf(stderr, "lumora sound: %s\nusage: lumora %s\n", problem, kUsage);
    return kExitUsage;
}

// Takes a whole decimal number that fits a short and leaves the volume untouched on failure. "128"
// and "-5" are accepted; "" has no digits, "12x" leaves text over and "40000" is above 32767, so
// these are refused.
bool parseVolume(const char* text, int* volume) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < SHRT_MIN || value > SHRT_MAX) return false;
    *volume = static_cast<int>(value);
    return true;
}

// Why a file could not be loaded, for the user.
std::string loadFailure(const std::string& path) {
    std::string problem;
    if (saverkit::sound::CheckPlayableFile(path, &problem) != 0) return problem;
    const char* reason = saverkit::sound::SoundErrorText();
    return reason && *reason ? std::string("not a sound file that can be played (") + reason + ")"
                             : "not a sound file that can be played";
}

int playFiles(const std::vector<std::string>& files, int volume) {
    if (!engine::SoundEngineInit()) {
        std::fprintf(stderr, "lumora sound: no audio device: %s\n", saverkit::sound::SoundErrorText());
        return kExitFailure;
    }
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    // The earlier handling of the signal is kept in previous and put back after the engine is shut
    // down.
    sigaction(SIGINT, &action, &previous);

    int status = kExitOk;
    for (const std::string& file : files) {
        if (interrupted) break;
        if (!engine::SoundInitByNSString(file, volume)) {
            std::fprintf(stderr, "lumora sound: cannot play %s: %s\n", file.c_str(), loadFailure(file).c_str());
            // A file that fails to load does not stop the ones after it, but the exit status
            // remembers it.
            status = kExitFailure;
            continue;
        }
        std::printf("%s ", file.c_str());
        // The line has no newline yet, so without a flush the name could stay buffered while the
        // sound plays.
        std::fflush(stdout);
        auto start = std::chrono::steady_clock::now();
        while (engine::SoundPlay() == 0 && !interrupted) std::this_thread::sleep_for(kPollInterval);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.2f s%s\n", seconds, interrupted ? " (interrupted)" : "");
        std::fflush(stdout);
    }
    engine::SoundEnd();
    engine::SoundEngineClear();
    sigaction(SIGINT, &previous, nullptr);
    if (interrupted) return kExitFailure;
    return status;
}

int soundCommand(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "play") != 0) return usageError("expected: play");
    std::vector<std::string> files;
    int volume = saverkit::sound::kFullVolume;
    bool optionsDone = false;
    for (int i = 2; i < argc; ++i) {
        const char* arg = argv[i];
        if (!optionsDone && std::strcmp(arg, "--") == 0) {
            optionsDone = true;
        } else if (!optionsDone && std::strcmp(arg, "--volume") == 0) {
            if (i + 1 >= argc || !parseVolume(argv[++i], &volume)) return usageError("--volume needs a whole number (256 is full volume)");
        } else if (!optionsDone && std::strncmp(arg, "--volume=", 9) == 0) {
            if (!parseVolume(arg + 9, &volume)) return usageError("--volume needs a whole number (256 is full volume)");
        } else if (!optionsDone && arg[0] == '-' && arg[1] != '\0') {
            // A lone "-" is not taken as an option and ends up among the files.
            return usageError((std::string("unknown option ") + arg).c_str());
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) return usageError("no file to play");
    return playFiles(files, volume);
}

}  // namespace

LUMORA_HOST_COMMAND("sound", kUsage, soundCommand);
