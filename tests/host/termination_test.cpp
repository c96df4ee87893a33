// SPDX-License-Identifier: MIT
// SIGTERM and SIGINT end every kind of run by that signal (a shell's status
// 143 or 130), promptly, and leave no temporary file behind. The signal is
// sent once the run is well under way: once its sound device runs, since the
// sound library's own handlers used to swallow both signals from then on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "lumora_test.h"
#include "virtual_display.h"

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a sanitizer build on a busy machine; a run that ignores the
// signal runs on far past it.
constexpr double kExitLimitSeconds = 30;
constexpr double kStartLimitSeconds = 60;

struct SignalCase {
    std::string program;            // a name in the build's bin folder
    std::vector<std::string> args;  // "{O}" stands for the case's output folder
    int signalNumber;
    bool needsDisplay;
    bool hasSound = true;           // the signal waits for the sound device to run
};

// Started with SIGTERM and SIGINT at their defaults, as from a terminal (a
// background job of a shell would have SIGINT ignored).
pid_t start(const std::string& path, const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args, envp;
    std::vector<std::string> a = argv, e = env;
    for (auto& s : a) args.push_back(s.data());
    args.push_back(nullptr);
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &files, &attr, args.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    return pid;
}

// Whether the process runs a thread of the sound device.
bool soundRuns(pid_t pid) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        if (name.rfind("SDLAudio", 0) == 0) return true;
    }
    return false;
}

// Waits up to seconds for the process to end; its wait status, or -1.
int waitFor(pid_t pid, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::vector<std::string> temporaryFilesIn(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, error))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) found.push_back(e.path().string());
    return found;
}

void runCase(const SignalCase& c, const std::string& display) {
    ScratchDir config, out;
    std::vector<std::string> argv = {c.program};
    for (std::string a : c.args) {
        if (const auto at = a.find("{O}"); at != std::string::npos) a.replace(at, 3, out.path());
        argv.push_back(a);
    }
    const std::string line = ::testing::PrintToString(argv) + " on signal " + std::to_string(c.signalNumber);
    std::vector<std::string> env = environmentWith({"XDG_CONFIG_HOME=" + config.path(), "SDL_AUDIODRIVER=dummy",
                                                    "DISPLAY=" + (c.needsDisplay ? display : std::string())});
    const pid_t pid = start(LUMORA_TEST_BINARY_DIR "/bin/" + c.program, argv, env);
    ASSERT_GT(pid, 0) << line;
    const auto started = Clock::now();
    if (c.hasSound) {
        while (!soundRuns(pid) && Clock::now() - started < std::chrono::duration<double>(kStartLimitSeconds))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(soundRuns(pid)) << line << ": its sound never started";
    }
    // A moment more, for the run's loop (or the window's main loop) to be reached.
    std::this_thread::sleep_for(std::chrono::milliseconds(c.hasSound ? 500 : 1500));
    kill(pid, c.signalNumber);
    const auto sent = Clock::now();
    const int status = waitFor(pid, kExitLimitSeconds);
    const double took = std::chrono::duration<double>(Clock::now() - sent).count();
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ADD_FAILURE() << line << ": still running " << kExitLimitSeconds << " s after the signal";
        return;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signalNumber)
        << line << ": wait status " << status << " (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    std::printf("%-60s ended %.2f s after the signal\n", line.c_str(), took);
    EXPECT_EQ(temporaryFilesIn(config.path()), std::vector<std::string>{}) << line;
    EXPECT_EQ(temporaryFilesIn(out.path()), std::vector<std::string>{}) << line;
}

TEST(Termination, EveryRunEndsBySIGTERMOrSIGINT) {
    VirtualDisplay display("640x480x24");
    const std::vector<SignalCase> cases = {
        {"lumora", {"render", "aquarium", "--frames", "1000000", "--every", "1", "--out", "{O}"}, SIGTERM, false},
        {"lumora", {"render", "fireworks", "--frames", "1000000", "--out", "{O}/f.png"}, SIGINT, false},
        {"lumora", {"trace", "fireworks", "--frames", "1000000"}, SIGTERM, false},
        {"lumora", {"bench", "aquarium", "--frames", "1000000"}, SIGINT, false},
        {"lumora", {"run", "aquarium"}, SIGTERM, true},
        {"lumora", {"run", "fireworks", "--fullscreen"}, SIGINT, true},
        {"lumora-aquarium", {"-root"}, SIGTERM, true},
        {"lumora", {"config"}, SIGTERM, true},
        {"lumora", {"config", "aquarium"}, SIGINT, true},
        {"lumora", {"config"}, SIGINT, true},
        {"lumora", {"config", "aquarium"}, SIGTERM, true},
    };
    for (const SignalCase& c : cases) {
        if (c.needsDisplay && !display.ready()) {
            std::printf("skipped %s: Xvfb could not be started, so no X server to run it on\n", c.args[0].c_str());
            continue;
        }
        runCase(c, display.name());
    }
}

// Every module's render, and trace where it has one, by either signal; a few
// runs at a time.
TEST(Termination, EveryModulesRenderAndTraceEndByEitherSignal) {
    const std::vector<std::string> modules = {"aquarium", "circles", "fireworks", "lineart", "mandelbrot",
                                              "message",  "shower",  "starrynight", "warp"};
    const std::vector<std::string> traced = {"aquarium", "fireworks", "message", "starrynight", "warp"};
    auto sounds = [](const std::string& m) { return m == "aquarium" || m == "fireworks"; };
    std::vector<SignalCase> cases;
    for (const std::string& m : modules) {
        for (int signalNumber : {SIGTERM, SIGINT}) {
            cases.push_back({"lumora", {"render", m, "--frames", "1000000", "--every", "1", "--out", "{O}"}, signalNumber,
                             false, sounds(m)});
            if (std::find(traced.begin(), traced.end(), m) == traced.end()) continue;
            const char* length = m == "aquarium" ? "--ticks" : "--frames";
            // The aquarium's trace follows its creatures only, without sound.
            cases.push_back({"lumora", {"trace", m, length, "1000000"}, signalNumber, false, m == "fireworks"});
        }
    }
    constexpr std::size_t kAtOnce = 6;
    for (std::size_t first = 0; first < cases.size(); first += kAtOnce) {
        std::vector<std::thread> runs;
        for (std::size_t i = first; i < std::min(cases.size(), first + kAtOnce); ++i)
            runs.emplace_back([&cases, i] { runCase(cases[i], ""); });
        for (auto& run : runs) run.join();
    }
}

}  // namespace
