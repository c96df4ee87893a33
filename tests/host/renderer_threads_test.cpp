// SPDX-License-Identifier: MIT
// lumora run keeps Mesa's software renderer off drawing threads. The
// renderer reads its thread count when GL is first loaded, which the window
// library does while it makes the window: a count set any later is ignored,
// and the renderer starts a thread per core.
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

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// This process's environment without the renderer's thread count (the tests
// set one for themselves), with the display and quiet sound.
std::vector<std::string> runEnvironment(const std::string& display) {
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "LP_NUM_THREADS" && name != "DISPLAY" && name != "SDL_AUDIODRIVER" && name != "WAYLAND_DISPLAY")
            env.push_back(entry);
    }
    return env;
}

pid_t startQuietly(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<std::string> a = argv, e = env;
    std::vector<char*> args, envp;
    for (auto& s : a) args.push_back(s.data());
    args.push_back(nullptr);
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0].c_str(), &files, nullptr, args.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The renderer's drawing threads of a process ("llvmpipe-0", ...).
int rendererThreads(pid_t pid) {
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        if (name.rfind("llvmpipe-", 0) == 0) ++count;
    }
    return count;
}

// The most drawing threads seen in the process while it runs for `watch`, or
// until `enough` of them (0: no limit) have been seen and half a second more
// has passed, for any beyond them. The renderer starts its threads one after
// another, slowly under a sanitizer. How long the first took to appear goes
// to *firstAfter.
int watchRendererThreads(pid_t pid, Clock::duration watch, int enough, Clock::duration* firstAfter) {
    int most = 0;
    const auto start = Clock::now(), until = start + watch;
    while (Clock::now() < until && waitpid(pid, nullptr, WNOHANG) == 0) {
        const int seen = rendererThreads(pid);
        if (seen > 0 && most == 0 && firstAfter) *firstAfter = Clock::now() - start;
        most = std::max(most, seen);
        if (enough > 0 && most >= enough) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            most = std::max(most, rendererThreads(pid));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return most;
}

// Mesa 22's renderer, drawing on threads, frees a frame's fence while the
// thread that signalled it may still be unlocking it; so run draws on its own
// thread at every size unless the person chose a count, which it then keeps.
TEST(RendererThreads, RunDrawsOnItsOwnThreadUnlessACountIsChosen) {
    if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "too few cores to tell a chosen count from a thread per core";
    VirtualDisplay display("1280x720x24");
    if (!display.ready()) GTEST_SKIP() << "Xvfb could not be started";
    const auto program = LUMORA_TEST_BINARY_DIR "/bin/lumora";

    // A chosen count shows that the renderer draws on threads at all, and how
    // long its threads take to appear here.
    std::vector<std::string> chosen = runEnvironment(display.name());
    chosen.push_back("LP_NUM_THREADS=2");
    Clock::duration firstAfter{};
    const pid_t counted = startQuietly({program, "run", "lineart", "--size", "640x480"}, chosen);
    ASSERT_GT(counted, 0);
    const int threads = watchRendererThreads(counted, std::chrono::seconds(60), 2, &firstAfter);
    if (threads == 0) GTEST_SKIP() << "the GL driver is not Mesa's threaded software renderer";
    EXPECT_EQ(threads, 2) << "LP_NUM_THREADS=2 lumora run lineart";

    // Unchosen, none appear in three times that long, small or large.
    const auto watch = std::max<Clock::duration>(std::chrono::seconds(3), 3 * firstAfter);
    for (const char* size : {"640x480", "2560x1440"}) {
        const pid_t pid = startQuietly({program, "run", "lineart", "--size", size}, runEnvironment(display.name()));
        ASSERT_GT(pid, 0);
        EXPECT_EQ(watchRendererThreads(pid, watch, 0, nullptr), 0) << "lumora run lineart --size " << size;
    }
}

}  // namespace
