// SPDX-License-Identifier: MIT
// Temporary files are known to the signal handler's cleanup from the moment
// they exist, and a failed creation leaves no entry behind in its table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "lumora/temporary_files.h"
#include "lumora_test.h"

namespace {
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}
}  // namespace

TEST(TemporaryFiles, ACreatedFileIsNewPrivateAndRemovedByTheSignalCleanup) {
    ScratchDir dir;
    const std::string stem = dir.file(".out.png.tmp.1.");
    std::string path;
    int id = -1;
    const int fd = lumora::createTemporaryFile(stem, &path, &id);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ::close(fd);
    EXPECT_EQ(path.rfind(stem, 0), 0u) << path;
    EXPECT_EQ(path.size(), stem.size() + 6) << path;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_GE(id, 0);

    lumora::removeTemporaryFilesNow();
    EXPECT_FALSE(exists(path));
    lumora::forgetTemporaryFile(id);
}

TEST(TemporaryFiles, FailedCreationsLeaveTheTableFree) {
    ScratchDir dir;
    std::string path;
    int id = -1;
    // More failures than the table has entries: each must give its entry back.
    for (int i = 0; i < 200; ++i) {
        errno = 0;
        ASSERT_EQ(lumora::createTemporaryFile(dir.file("missing-folder/f."), &path, &id), -1);
        ASSERT_EQ(errno, ENOENT);
    }
    const int fd = lumora::createTemporaryFile(dir.file("f."), &path, &id);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_GE(id, 0);
    lumora::removeTemporaryFilesNow();
    EXPECT_FALSE(exists(path));
    lumora::forgetTemporaryFile(id);
}
