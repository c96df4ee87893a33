// SPDX-License-Identifier: MIT
#include "lumora_test.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lumora/defaults.h"
#include "lumora/module_registry.h"
#include "lumora/screensaver_view.h"

// Supplies what the test programs share: a headless GL driver, scratch folders and settings, child
// processes with captured output, and small text helpers. The fixture objects change process-wide
// state, namely the current driver and XDG_CONFIG_HOME, and undo it when destroyed, so nested ones
// must end in reverse order. Program runs go from renderedPicture through runLumora to runProgram,
// which spawns the child, waits for it and reads back its two streams.
extern char** environ;

// A failure does not throw: driver_ stays null, the reason is left in error_, and the fixture has
// to ask ok(). The driver is installed by raw pointer while this object keeps ownership.
HeadlessGL::HeadlessGL() {
    driver_ = createHeadlessGLDriver(&error_);
    if (driver_) setGLDriver(driver_.get());
}

HeadlessGL::~HeadlessGL() {
    // Uninstalls only its own driver, so one installed later stays. This runs before driver_ is
    // destroyed, so the current driver is not left pointing at a freed object.
    if (driver_ && currentGLDriver() == driver_.get()) setGLDriver(nullptr);
}

ScratchDir::ScratchDir() {
    std::string base = std::filesystem::temp_directory_path().string() + "/lumora-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable, NUL-terminated
    // copy.
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // An empty path means no folder was made. The error_code form reports a failed removal without
    // throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ScratchSettings::ScratchSettings() {
    if (const char* p = std::getenv("XDG_CONFIG_HOME")) {
        previous_ = p;
        // Kept apart from the text because a variable set to "" and one not set at all must be
        // restored differently.
        hadPrevious_ = true;
    }
    setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    ScreenSaverDefaults::resetCache();
}

// Runs before dir_ is destroyed, so the variable no longer names the folder when that is removed.
// The cache is reset again so that no store from the scratch folder lives on.
ScratchSettings::~ScratchSettings() {
    if (hadPrevious_) {
        setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    ScreenSaverDefaults::resetCache();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // "a\n\nb\n" gives "a", "" and "b": blank lines are kept, but the final line end adds no empty
    // entry.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A text search, not a parser: the first match wins and a string value keeps its quotes. In
// {"frame":2,"table":"drawNo"} the field frame gives 2 and table gives "drawNo" with its quotes. A
// value that holds a comma or a closing brace is cut there.
std::string jsonField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return line.substr(start, line.find_first_of(",}", start) - start);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramResult runLumora(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                        double timeoutSeconds) {
    std::vector<std::string> argv{LUMORA_TEST_LUMORA_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(LUMORA_TEST_LUMORA_PROGRAM, argv, extraEnv, timeoutSeconds);
}

// Sends the child's streams to files instead of pipes, so a child that prints a lot cannot block
// on a full pipe while this process only waits for it. If the spawn fails, status stays -1.
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& argvIn,
                         const std::vector<std::string>& extraEnv, double timeoutSeconds) {
    ProgramResult result;
    ScratchDir capture;
    std::string outPath = capture.file("out"), errPath = capture.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn wants pointers to writable characters, so the arguments are copied; the pointers
    // reach into these strings, which must stay unchanged until the spawn.
    std::vector<std::string> argvStrings = argvIn;
    std::vector<char*> argv;
    for (auto& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    // extraEnv replaces variables of the same name.
    std::vector<std::string> envStrings(extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Compares the names before the '=' sign, so an extra "A=2" drops an inherited "A=1" but
        // leaves "AB=1" alone.
        for (const std::string& x : extraEnv) replaced = replaced || x.substr(0, x.find('=')) == name;
        if (!replaced) envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, since a later push_back could move the
    // strings.
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        if (timeoutSeconds > 0) {
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
            // With WNOHANG, waitpid gives 0 while the child still runs. Any other result ends the
            // loop, normally with the child reaped and its status filled in.
            while (waitpid(pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    kill(pid, SIGKILL);
                    // Blocks until the killed child is reaped, so no zombie is left and status is
                    // set for the line after the loop.
                    waitpid(pid, &status, 0);
                    result.timedOut = true;
                    break;
                }
                usleep(5000);
            }
        } else {
            waitpid(pid, &status, 0);
        }
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Must happen before returning, when the capture folder and both files are removed.
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

std::string renderedPicture(std::vector<std::string> args, const std::string& path,
                            const std::vector<std::string>& extraEnv) {
    args.insert(args.begin(), "render");
    args.push_back("--out");
    args.push_back(path);
    ProgramResult run = runLumora(args, extraEnv);
    // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions that
    // return void.
    EXPECT_EQ(run.status, 0) << run.err;
    return run.status == 0 ? readFile(path) : std::string();
}

std::unique_ptr<ScreenSaverView> makeModuleView(const std::string& name) {
    const ModuleDescriptor* module = registeredModule(name);
    return std::unique_ptr<ScreenSaverView>(module ? module->create() : nullptr);
}
