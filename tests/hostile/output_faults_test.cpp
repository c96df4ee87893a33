// SPDX-License-Identifier: MIT
// Outputs: what stands at an output path before a write is replaced only by a
// complete new file, never removed; a link is followed; temporary files are
// made so that nothing planted is written through, and leftovers of killed
// writers are cleaned up.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include "hostile_fixtures.h"
#include "lumora/atomic_file.h"
#include "saverkit/image_writer.h"

extern char** environ;

namespace {

using hostile::writeFile;

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs lumora with its file size limited to limitBytes, as on a full disk.
int runWithFileSizeLimit(long limitBytes, std::vector<std::string> args) {
    args.insert(args.begin(), {"prlimit", "--fsize=" + std::to_string(limitBytes), LUMORA_TEST_LUMORA_PROGRAM});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto previous = signal(SIGXFSZ, SIG_IGN);  // inherited: the write fails instead of the signal killing
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, "prlimit", nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    signal(SIGXFSZ, previous);
    return pid == 0 ? -1 : (WIFEXITED(status) ? WEXITSTATUS(status) : -2);
}

// A picture whose PNG is several KiB: noise does not compress.
std::string noisyContainer() {
    saverkit::SgiPicture picture{64, 64, 4, std::vector<uint8_t>(64 * 64 * 4)};
    uint32_t x = 12345;
    for (auto& b : picture.samples) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
    const auto bytes = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::Plain));
    return std::string(bytes.begin(), bytes.end());
}

TEST(OutputFaults, FailedWriteKeepsWhatWasThere) {
    ScratchDir dir;
    writeFile(dir.file("noise.cmp"), noisyContainer());
    const struct {
        std::vector<std::string> args;
    } cases[] = {
        {{"image", "unpack", dir.file("noise.cmp"), dir.file("old.png")}},
        {{"render", "circles", "--frames", "1", "--size", "64x64", "--out", dir.file("old.png")}},
        {{"image", "pack", dir.file("old.png"), dir.file("old.png")}},
    };
    for (const auto& c : cases) {
        writeFile(dir.file("old.png"), std::string(100, 'k'));
        const int status = runWithFileSizeLimit(200, c.args);
        if (status == -1) GTEST_SKIP() << "prlimit is not installed";
        EXPECT_EQ(status, 1) << ::testing::PrintToString(c.args);
        EXPECT_EQ(readFile(dir.file("old.png")), std::string(100, 'k')) << ::testing::PrintToString(c.args);
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"noise.cmp", "old.png"}));
    }
}

TEST(OutputFaults, SymbolicLinkIsFollowedToItsFile) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.file("real").c_str(), 0755), 0);
    writeFile(dir.file("real/picture.png"), "old");
    ASSERT_EQ(symlink("real/picture.png", dir.file("link.png").c_str()), 0);
    const ProgramResult r = runLumora({"render", "circles", "--frames", "1", "--size", "16x16", "--out", dir.file("link.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat info {};
    ASSERT_EQ(lstat(dir.file("link.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readFile(dir.file("real/picture.png")).substr(1, 3), "PNG");
    EXPECT_EQ(namesIn(dir.file("real")), std::vector<std::string>{"picture.png"});
}

// The temporary file is made afresh (O_EXCL) under a name no one can guess
// ahead: a link planted where a predictable temporary name would be is never
// written through. Leftovers of writers that were killed go with the next write.
TEST(OutputFaults, TemporaryFilesAreFreshAndLeftoversAreRemoved) {
    ScratchDir dir;
    writeFile(dir.file("victim"), "keep me");
    const std::string out = dir.file("out.cmp");
    ASSERT_EQ(symlink(dir.file("victim").c_str(), (out + ".tmp." + std::to_string(getpid())).c_str()), 0);
    // A temporary file of a process that no longer runs, and one of a running one.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string stale = dir.file(".out.cmp.tmp." + std::to_string(gone) + ".AbCdEf");
    const std::string live = dir.file(".out.cmp.tmp.1.AbCdEf");
    writeFile(stale, "half");
    writeFile(live, "busy");

    std::string error;
    ASSERT_TRUE(saverkit::writeFileAtomically(out, std::vector<uint8_t>{1, 2, 3}, &error)) << error;
    EXPECT_EQ(readFile(out), std::string("\1\2\3"));
    EXPECT_EQ(readFile(dir.file("victim")), "keep me");
    EXPECT_NE(access(live.c_str(), F_OK), -1);
    EXPECT_EQ(access(stale.c_str(), F_OK), -1);

    // A new file gets the usual permissions; a replaced one keeps its own.
    struct stat info {};
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    chmod(out.c_str(), 0600);
    ASSERT_TRUE(lumora::writeFileAtomically(out, "again", &error)) << error;
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(OutputFaults, StandardOutputIsAnOutput) {
    ScratchDir dir;
    writeFile(dir.file("good.cmp"), hostile::goodContainerBytes());
    const ProgramResult r = runLumora({"image", "unpack", dir.file("good.cmp"), "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(1, 3), "PNG");
}

}  // namespace
