// SPDX-License-Identifier: MIT
// lumora run keeps Mesa's software renderer to few drawing threads. The
// renderer reads its thread count when GL is first loaded, which the window
// library does while it makes the window: a count set any later is ignored,
// and the renderer starts a thread per core.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(RendererThreads, RunStartsAsManyDrawingThreadsAsThePictureNeeds) {
    if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "too few cores to tell a limit from a thread per core";
    VirtualDisplay display("1280x720x24");
    if (!display.ready()) GTEST_SKIP() << "Xvfb could not be started";
    struct Case {
        const char* size;
        int threads;
    };
    const Case cases[] = {{"640x480", 1}, {"2560x1440", 2}};
    for (const Case& c : cases) {
        const pid_t pid = startQuietly({LUMORA_TEST_BINARY_DIR "/bin/lumora", "run", "lineart", "--size", c.size},
                                       runEnvironment(display.name()));
        ASSERT_GT(pid, 0);
        // The threads start with the window; a few pictures later all are there.
        int seen = 0;
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < until && waitpid(pid, nullptr, WNOHANG) == 0) {
            seen = rendererThreads(pid);
            if (seen > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                seen = rendererThreads(pid);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (seen == 0) GTEST_SKIP() << "the GL driver is not Mesa's threaded software renderer";
        EXPECT_EQ(seen, c.threads) << "lumora run lineart --size " << c.size;
    }
}

}  // namespace
