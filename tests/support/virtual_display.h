// SPDX-License-Identifier: MIT
#pragma once
// An X server of the test's own (Xvfb on a display number nobody uses), for
// tests of real windows, and programs started beside the test.

#include <sys/types.h>

#include <string>
#include <vector>

class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "320x240x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // False when Xvfb could not be started (then skip, saying so).
    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }  // ":171"

private:
    pid_t pid_ = 0;
    bool ready_ = false;
    std::string name_;
};

// A program running in the background, its output discarded; stopped (and
// reaped) when the object dies. argv[0] is what the program sees as its name.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& path, const std::vector<std::string>& argv,
                      const std::vector<std::string>& extraEnv = {});
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    bool started() const { return pid_ > 0; }
    // True while it has not exited.
    bool running();
    // The exit status once it has exited by itself, -1 otherwise.
    int exitStatus() const { return status_; }

private:
    pid_t pid_ = 0;
    int status_ = -1;
};

// This process's environment with extraEnv ("NAME=value") replacing variables of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& extraEnv);
