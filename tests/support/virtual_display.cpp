// SPDX-License-Identifier: MIT
#include "virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

extern char** environ;

namespace {
bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

pid_t spawnQuietly(const std::string& path, const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   bool searchPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn wants arrays of writable char pointers ending in a null. The pointers in av and
    // ev lead into these copies, so the copies must stay alive and unchanged until the spawn call
    // returns.
    std::vector<std::string> args = argv, envs = env;
    std::vector<char*> av, ev;
    for (auto& a : args) av.push_back(a.data());
    av.push_back(nullptr);
    for (auto& e : envs) ev.push_back(e.data());
    ev.push_back(nullptr);
    pid_t pid = 0;
    int rc = searchPath ? posix_spawnp(&pid, path.c_str(), &actions, nullptr, av.data(), ev.data())
                        : posix_spawn(&pid, path.c_str(), &actions, nullptr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}
}  // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env(extraEnv.begin(), extraEnv.end());
    // Inherited variables are added only when extraEnv does not name them, so with A=2 in extraEnv
    // an inherited A=1 is dropped.
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extraEnv) replaced = replaced || x.substr(0, x.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    return env;
}

namespace {
// The process id an X server wrote into the display's lock file, or 0.
pid_t lockOwner(int display) {
    std::FILE* lock = std::fopen(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), "r");
    if (!lock) return 0;
    long pid = 0;
    if (std::fscanf(lock, "%ld", &pid) != 1) pid = 0;
    std::fclose(lock);
    return static_cast<pid_t>(pid);
}
}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    for (int n = 170 + static_cast<int>(getpid() % 50); n < 260 && pid_ <= 0; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (exists(socket) || exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        name_ = ":" + std::to_string(n);
        // -noreset: by default the server starts afresh when its last client
        // leaves, and a test that connects again in that moment is refused.
        pid_ = spawnQuietly("Xvfb", {"Xvfb", name_, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                            environmentWith({}), true);
        if (pid_ <= 0) return;
        // Tests running side by side may pick the same number: the display
        // is ours only once its lock file names our server. Seeing the
        // socket is not enough, since it may be the other server's.
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {  // lost the race and gave up
                pid_ = 0;
                break;
            }
            const pid_t owner = lockOwner(n);
            if (owner == pid_ && exists(socket)) break;
            if (owner != 0 && owner != pid_ && kill(owner, 0) == 0) {  // lost the race, still starting
                kill(pid_, SIGTERM);
                waitpid(pid_, nullptr, 0);
                pid_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ready_ = pid_ > 0 && exists(socket) && lockOwner(n) == pid_;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

BackgroundProgram::BackgroundProgram(const std::string& path, const std::vector<std::string>& argv,
                                     const std::vector<std::string>& extraEnv) {
    pid_ = spawnQuietly(path, argv, environmentWith(extraEnv), false);
}

bool BackgroundProgram::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs. The pid comes back once, and that
    // call also reaps the child, so the status has to be saved here.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = 0;
    return false;
}

BackgroundProgram::~BackgroundProgram() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
