/*
 * Starts helper processes for tests and makes sure they are stopped again. Both classes go through
 * spawnQuietly, which sends the child's output to /dev/null and gives back a pid, or 0 on failure.
 * From then on a positive pid_ means a child that still has to be reaped: whoever collects it with
 * waitpid sets pid_ to 0, and the destructors signal and wait only while it is positive. The
 * environment for each child is built by environmentWith.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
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

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    // The pid spreads parallel test programs over the numbers: pid 1234 gives 1234 % 50 = 34 and
    // so starts at 204. The search goes upwards and ends at 259.
    for (int n = 170 + static_cast<int>(getpid() % 50); n < 260 && pid_ <= 0; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (exists(socket) || exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        name_ = ":" + std::to_string(n);
        pid_ = spawnQuietly("Xvfb", {"Xvfb", name_, "-screen", "0", screen, "-nolisten", "tcp"},
                            environmentWith({}), true);
        if (pid_ <= 0) return;
        // Waits up to 100 times 50 ms, about five seconds, for the socket to appear.
        for (int i = 0; i < 100 && !exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {  // lost a race for the number
                // The child is already reaped, so clearing pid_ lets the outer loop try the next
                // number and keeps the destructor from signalling a pid that is no longer ours.
                pid_ = 0;
                break;
            }
        }
        ready_ = pid_ > 0 && exists(socket);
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
