// SPDX-License-Identifier: MIT
// The generator itself: the same bytes on every run, and clear refusals.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lumora_test.h"

// Runs the artwork generator as a child process and judges it by its exit status and the files it
// leaves. runGenerator starts it and waits, listedFiles turns its --stamp list into paths, and the
// tests compare bytes or expect a refusal. POSIX leaves declaring environ to the program; it hands
// the child this process's environment.
extern char** environ;

namespace {

// Gives the exit status, or -1 when the child did not start or did not exit normally, which
// matches neither the 0 nor the 2 expected below.
int runGenerator(const std::vector<std::string>& args) {
    std::vector<std::string> all = {LUMORA_TEST_ARTWORK_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must stay unchanged until the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps what follows the first tab of each line. Without a tab, npos + 1 wraps to 0 and the whole
// line is kept. Text after the last newline is dropped.
std::vector<std::string> listedFiles(const std::string& listing) {
    std::vector<std::string> files;
    size_t start = 0;
    for (size_t end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = listing.substr(start, end - start);
        files.push_back(line.substr(line.find('\t') + 1));
    }
    return files;
}

TEST(AquariumArtworkGenerator, TwoRunsWriteTheBytesTheBuildShips) {
    ScratchDir first, second;
    ASSERT_EQ(runGenerator({"--group", "toaster", "--stamp", first.file("list"), first.path()}), 0);
    ASSERT_EQ(runGenerator({"--group", "toaster", "--stamp", second.file("list"), second.path()}), 0);
    const std::vector<std::string> files = listedFiles(readFile(first.file("list")));
    ASSERT_EQ(files.size(), 12u);
    for (const std::string& file : files) {
        // The list holds the first run's paths, so only the bare name carries over to the other
        // two folders.
        const std::string name = std::filesystem::path(file).filename().string();
        const std::string bytes = readFile(file);
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, readFile(second.path() + "/aquarium/Resources/" + name)) << name;
        EXPECT_EQ(bytes, readFile(std::string(LUMORA_TEST_MODULE_ROOT) + "/aquarium/Resources/" + name)) << name;
    }
}

TEST(AquariumArtworkGenerator, RefusesUnknownGroupsAndMalformedCalls) {
    ScratchDir dir;
    const std::vector<std::vector<std::string>> calls = {
        {"--group", "goldfish", "--stamp", dir.file("list"), dir.path()},
        {"--group", "toaster", dir.path()},
        {"--group", "toaster", "--list", dir.file("list"), dir.path()},
    };
    for (const auto& call : calls) EXPECT_EQ(runGenerator(call), 2) << call[1];
    // A refused call has to stop before it creates its list.
    EXPECT_FALSE(std::filesystem::exists(dir.file("list")));
}

}  // namespace
