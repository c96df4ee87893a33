// SPDX-License-Identifier: MIT
// The settings store under faults: several writers at once, a damaged file,
// a folder that cannot be written or is full, writers killed at random.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "hostile_fixtures.h"
#include "lumora/defaults.h"

extern char** environ;

namespace {

using hostile::writeFile;

std::map<std::string, DefaultsValue> storedValues(const std::string& path) {
    std::map<std::string, DefaultsValue> values;
    std::string error;
    EXPECT_TRUE(ScreenSaverDefaults::parse(readFile(path), &values, &error)) << path << ": " << error;
    return values;
}

// Six `prefs set` at once on one module, each on its own key: every change is
// kept, each write starting from the one before.
TEST(StoreFaults, ConcurrentSetsKeepEveryChange) {
    ScratchDir config;
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.path()};
    const std::map<std::string, std::string> changes{{"lines", "9"},  {"color", "1"},   {"speed", "0.25"},
                                                     {"shadow", "3"}, {"polygon", "1"}, {"colorchange", "1"}};
    std::vector<std::thread> writers;
    std::vector<ProgramResult> results(changes.size());
    size_t i = 0;
    for (const auto& [key, value] : changes) {
        writers.emplace_back([&, key = key, value = value, slot = i++] {
            results[slot] = runLumora({"prefs", "lineart", "set", key, value}, env, 60);
        });
    }
    for (auto& t : writers) t.join();
    for (const auto& r : results) EXPECT_EQ(r.status, 0) << r.err;
    const auto stored = storedValues(config.path() + "/lumora/Lumora_LineArt.conf");
    for (const auto& [key, value] : changes) {
        ASSERT_TRUE(stored.count(key)) << key;
        EXPECT_EQ(formatFloat(std::get<float>(stored.at(key))), value) << key;
    }
}

// A hand-edited store with a bad line (one that does not parse, or text in
// Latin-1 where the file is UTF-8): `set` changes its one value, keeps the
// others that parse, and keeps the damaged file beside the new one.
TEST(StoreFaults, SetOverADamagedFileKeepsItAsBad) {
    struct Case {
        std::string module, storeName, damaged, key, value, keptKey;
        float kept;
    };
    const Case cases[] = {
        {"circles", "Lumora_Zuve", "speed = 0.15\nsize = \"unterminated\ncount = 40\n", "speed", "0.12", "count", 40},
        {"message", "Lumora_Message", "type = 3\nmessage = \"caf\xe9 cr\xe8me\"\nspeed = 0.15\n", "speed", "0.12", "type", 3},
    };
    for (const Case& c : cases) {
        ScratchDir config;
        ASSERT_EQ(mkdir((config.path() + "/lumora").c_str(), 0755), 0);
        const std::string path = config.path() + "/lumora/" + c.storeName + ".conf";
        writeFile(path, c.damaged);
        const ProgramResult r = runLumora({"prefs", c.module, "set", c.key, c.value}, {"XDG_CONFIG_HOME=" + config.path()}, 60);
        EXPECT_EQ(r.status, 0) << c.module << ": " << r.err;
        EXPECT_EQ(readFile(path + ".bad"), c.damaged) << c.module;
        const auto stored = storedValues(path);
        EXPECT_EQ(std::get<float>(stored.at(c.key)), std::stof(c.value)) << c.module;
        EXPECT_EQ(std::get<float>(stored.at(c.keptKey)), c.kept) << c.module;
        if (c.module == "circles") {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;  // the one warning
        }
    }
}

// One `set` replaces the store once: one rename into the folder.
TEST(StoreFaults, SetWritesTheStoreOnce) {
    ScratchDir config;
    ASSERT_EQ(mkdir((config.path() + "/lumora").c_str(), 0755), 0);
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (config.path() + "/lumora").c_str(), IN_MOVED_TO), 0);
    const ProgramResult r = runLumora({"prefs", "circles", "set", "speed", "0.12"}, {"XDG_CONFIG_HOME=" + config.path()}, 60);
    ASSERT_EQ(r.status, 0) << r.err;
    int renames = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            if (event->len > 0 && std::string(event->name) == "Lumora_Zuve.conf") ++renames;
            p += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    EXPECT_EQ(renames, 1);
}

// A folder that cannot be written and a disk that is full (a file-size limit
// stands in for it): one clear line, status 1, and the old settings kept.
TEST(StoreFaults, UnwritableOrFullFolderFailsWithOneLineAndKeepsTheOldFile) {
    ScratchDir config;
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.path()};
    ASSERT_EQ(runLumora({"prefs", "circles", "set", "speed", "0.12"}, env, 60).status, 0);
    const std::string path = config.path() + "/lumora/Lumora_Zuve.conf";
    const std::string before = readFile(path);
    ASSERT_FALSE(before.empty());

    if (geteuid() != 0) {
        chmod((config.path() + "/lumora").c_str(), 0555);
        const ProgramResult r = runLumora({"prefs", "circles", "set", "speed", "0.13"}, env, 60);
        chmod((config.path() + "/lumora").c_str(), 0755);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(readFile(path), before);
    }

    // A writer past the limit gets EFBIG (the signal is ignored, as the
    // program's parent here ignores it).
    auto previous = signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> argv{"prlimit", "--fsize=40", LUMORA_TEST_LUMORA_PROGRAM, "prefs", "circles", "set",
                                  "speed", "0.13"};
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> envStrings{"XDG_CONFIG_HOME=" + config.path()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) envStrings.push_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    // Its messages come through a pipe: a file would be cut at the limit too.
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    if (posix_spawnp(&pid, "prlimit", &actions, nullptr, args.data(), envp.data()) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    close(errPipe[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<size_t>(n));
    close(errPipe[0]);
    signal(SIGXFSZ, previous);
    if (pid == 0) GTEST_SKIP() << "prlimit is not installed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("lumora prefs: settings of Lumora_Zuve cannot be stored in ", 0), 0u) << err;
    EXPECT_EQ(readFile(path), before);
}

// A real full disk where one can be had: a 64 KiB tmpfs (mounting needs the
// privilege to; elsewhere the file-size limit above stands in for it).
TEST(StoreFaults, FullFileSystemFailsWithOneLineAndKeepsTheOldFile) {
    ScratchDir config;
    auto run = [](std::vector<std::string> argv) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        pid_t pid = 0;
        int status = -1;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, args[0], &quiet, nullptr, args.data(), environ) == 0) waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&quiet);
        return pid != 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    if (geteuid() != 0 || run({"mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", config.path()}) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        std::function<void()> undo;
        ~Unmount() { undo(); }
    } unmount{[&] { run({"umount", config.path()}); }};

    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.path()};
    ASSERT_EQ(runLumora({"prefs", "circles", "set", "speed", "0.12"}, env, 60).status, 0);
    const std::string path = config.path() + "/lumora/Lumora_Zuve.conf";
    const std::string before = readFile(path);
    writeFile(config.path() + "/filler", std::string(128 << 10, 'x'));  // fills it
    const ProgramResult r = runLumora({"prefs", "circles", "set", "speed", "0.15"}, env, 60);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "lumora prefs: settings of Lumora_Zuve cannot be stored in " + path +
                         " (No space left on device); the old settings are kept\n");
    EXPECT_EQ(readFile(path), before);
}

// `prefs set` killed with SIGKILL at random moments: the store is always the
// old one or the new one, whole; temporary files the killed writers left are
// removed by the next write.
TEST(StoreFaults, KilledWritersLoseNothing) {
    ScratchDir config;
    const std::string folder = config.path() + "/lumora";
    const std::string env = "XDG_CONFIG_HOME=" + config.path();
    ASSERT_EQ(runLumora({"prefs", "lineart", "set", "lines", "7"}, {env}, 60).status, 0);
    std::mt19937 random(19);
    std::vector<std::string> argv{LUMORA_TEST_LUMORA_PROGRAM, "prefs", "lineart", "set", "speed", ""};
    std::vector<std::string> envStrings{env};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) envStrings.push_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (int round = 0; round < 20; ++round) {
        argv[5] = "0." + std::to_string(10 + round);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const auto stored = storedValues(folder + "/Lumora_LineArt.conf");
        ASSERT_TRUE(stored.count("lines")) << "round " << round;
        EXPECT_EQ(std::get<float>(stored.at("lines")), 7.0f) << "round " << round;
    }
    ASSERT_EQ(runLumora({"prefs", "lineart", "set", "speed", "0.25"}, {env}, 60).status, 0);
    int temporaries = 0;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) temporaries += std::string(e->d_name).find(".tmp.") != std::string::npos;
        closedir(d);
    }
    EXPECT_EQ(temporaries, 0);
    EXPECT_EQ(std::get<float>(storedValues(folder + "/Lumora_LineArt.conf").at("speed")), 0.25f);
}

}  // namespace
