// SPDX-License-Identifier: MIT
#include "lumora/workspace.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace {
bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv's strings, which must stay unchanged until the spawn returns;
    // the list needs a closing null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Success means the program was started; its exit status is later collected and dropped.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reap the child in the background so it never lingers as a zombie and the
    // frame loop never waits for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

ProgramLauncher& launcher() {
    static ProgramLauncher l = &spawnDetached;
    return l;
}
}  // namespace

// Null restores the default launcher.
void setProgramLauncher(ProgramLauncher l) { launcher() = l ? l : &spawnDetached; }

bool launchProgram(const std::vector<std::string>& argv) { return launcher()(argv); }

bool openURL(const std::string& url) {
    if (url.empty()) return false;
    // The address is one argument and no shell is involved, so spaces and quotes need no escaping.
    return launchProgram({"xdg-open", url});
}

bool openFile(const std::string& path) {
    if (path.empty()) return false;
    return launchProgram({"xdg-open", path});
}
