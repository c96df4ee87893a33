// SPDX-License-Identifier: MIT
#pragma once
// Fixtures shared by the test programs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lumora/gl_driver.h"

// A headless GL context (EGL on Mesa), installed as the views' driver for the
// fixture's lifetime. ok() is false (with error()) when none can be had.
class HeadlessGL {
public:
    HeadlessGL();
    ~HeadlessGL();
    bool ok() const { return driver_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    std::unique_ptr<GLDriver> driver_;
    std::string error_;
};

// A fresh empty folder, removed with everything in it when the object dies.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Points XDG_CONFIG_HOME at a fresh folder and forgets cached settings stores,
// so each test starts with no stored settings.
class ScratchSettings {
public:
    ScratchSettings();
    ~ScratchSettings();
    const std::string& configHome() const { return dir_.path(); }

private:
    ScratchDir dir_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// Runs the built lumora program with arguments (no shell) and this process's
// environment, where extraEnv ("NAME=value") replaces variables of the same
// name; captures both streams.
// With timeoutSeconds above 0, a program still running then is killed and
// timedOut is set (a hang fails its test instead of stopping the suite).
struct ProgramResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
    bool timedOut = false;
};
// A run longer than timeoutSeconds (0: no limit) is killed and marked timedOut.
ProgramResult runLumora(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                        double timeoutSeconds = 0);
// The same for any program: argv[0] is the name the program sees.
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {}, double timeoutSeconds = 0);

// Runs `lumora render` with args plus "--out path" and returns the picture's
// bytes; a run that fails is added to the test's failures and gives "".
std::string renderedPicture(std::vector<std::string> args, const std::string& path,
                            const std::vector<std::string>& extraEnv = {});

// The lines of a text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);
// The value after "NAME": in one JSON line of a trace, as written ("" when absent).
std::string jsonField(const std::string& line, const std::string& name);

// Reads a whole file ("" when missing).
std::string readFile(const std::string& path);

class ScreenSaverView;
// A new principal view of a module whose code the test links (null when no
// such module is loaded), not yet initialised.
std::unique_ptr<ScreenSaverView> makeModuleView(const std::string& name);
