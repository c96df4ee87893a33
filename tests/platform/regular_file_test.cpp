// SPDX-License-Identifier: MIT
// The one way files are opened for reading: what is not a regular file is
// refused at once (a FIFO would block, a device would read without end), and
// size limits hold before and while reading.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "lumora/regular_file.h"
#include "lumora_test.h"

namespace {

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(RegularFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero-link").c_str()), 0);
    ASSERT_EQ(symlink(dir.file("fifo").c_str(), dir.file("fifo-link").c_str()), 0);
    struct Case {
        std::string path;
        int errnoValue;
        std::string reason;
    };
    const Case cases[] = {
        {dir.file("fifo"), EINVAL, "is not a regular file (a FIFO, device or socket)"},
        {dir.file("fifo-link"), EINVAL, "is not a regular file (a FIFO, device or socket)"},
        {"/dev/zero", EINVAL, "is not a regular file (a FIFO, device or socket)"},
        {dir.file("zero-link"), EINVAL, "is not a regular file (a FIFO, device or socket)"},
        {dir.path(), EISDIR, "is a folder"},
        {dir.file("missing"), ENOENT, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string contents, error;
        errno = 0;
        EXPECT_FALSE(lumora::readRegularFile(c.path, &contents, &error)) << c.path;
        EXPECT_EQ(errno, c.errnoValue) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
        error.clear();
        EXPECT_EQ(lumora::openRegularFileStream(c.path, &error), nullptr) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
        EXPECT_FALSE(lumora::readRegularFileHead(c.path, 16, &contents, &error)) << c.path;
    }
}

TEST(RegularFile, ReadsWholeFilesAndHeadsAndGivesTheSize) {
    ScratchDir dir;
    write(dir.file("f"), "0123456789");
    ASSERT_EQ(symlink(dir.file("f").c_str(), dir.file("link").c_str()), 0);
    for (const std::string& path : {dir.file("f"), dir.file("link")}) {
        std::string contents, error;
        ASSERT_TRUE(lumora::readRegularFile(path, &contents, &error)) << error;
        EXPECT_EQ(contents, "0123456789");
        ASSERT_TRUE(lumora::readRegularFileHead(path, 4, &contents, &error)) << error;
        EXPECT_EQ(contents, "0123");
        ASSERT_TRUE(lumora::readRegularFileHead(path, 100, &contents, &error)) << error;
        EXPECT_EQ(contents, "0123456789");
        std::uint64_t size = 0;
        const int fd = lumora::openRegularFile(path, &error, &size);
        ASSERT_GE(fd, 0) << error;
        EXPECT_EQ(size, 10u);
        // Reads block again once the file is known to be regular.
        EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        close(fd);
    }
}

TEST(RegularFile, LimitHoldsAtTheSizeAndPastIt) {
    ScratchDir dir;
    write(dir.file("ten"), "0123456789");
    std::string contents, error;
    EXPECT_TRUE(lumora::readRegularFile(dir.file("ten"), &contents, &error, 10)) << error;
    errno = 0;
    EXPECT_FALSE(lumora::readRegularFile(dir.file("ten"), &contents, &error, 9));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(error, "is larger than 9 bytes");
    EXPECT_TRUE(contents.empty());
    // A sparse file of 1 TiB is refused from its size, without reading it.
    const int fd = open(dir.file("sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{1} << 40), 0);
    close(fd);
    EXPECT_FALSE(lumora::readRegularFile(dir.file("sparse"), &contents, &error));
    EXPECT_EQ(errno, EFBIG);
    // A /proc file says size 0 yet has bytes: the limit is kept while reading.
    EXPECT_FALSE(lumora::readRegularFile("/proc/self/maps", &contents, &error, 8));
    EXPECT_EQ(errno, EFBIG);
}

}  // namespace
