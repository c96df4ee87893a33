// SPDX-License-Identifier: MIT
// Malformed files give a null result and one line on standard error, never a
// crash or a read outside the buffers (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "image_fixtures.h"
#include "lumora_test.h"
#include "saverkit/image.h"

using namespace image_test;

#if defined(__SANITIZE_ADDRESS__)
#define IMAGE_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IMAGE_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define IMAGE_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define IMAGE_TEST_THREAD_SANITIZER 1
#endif
#endif

namespace {

struct HostileImage {
    const char* name;
    Bytes image;
};

// A 4 x 2 one-channel run-length image whose rows are given.
Bytes runLength4x2(const Bytes& row0, const Bytes& row1) { return runLengthSgi(4, 2, 1, {row0, row1}); }

Bytes withWord32(Bytes bytes, size_t offset, uint32_t value) {
    putWord32(bytes, offset, value);
    return bytes;
}

// Faults in the SGI image itself: read both as a plain file and inside a container.
std::vector<HostileImage> hostileImages() {
    const Bytes good = runLength4x2({0x04, 1, 0}, {0x04, 2, 0});
    return {
        {"header cut short", Bytes(good.begin(), good.begin() + 100)},
        {"zero width", sgiHeader(false, 0, 1, 1)},
        {"zero channels", plainSgi(1, 1, 0, {1})},
        {"wider than the bound", plainSgi(20000, 1, 1, Bytes(20000, 1))},
        {"plain rows missing", plainSgi(4, 4, 1, Bytes(10, 1))},
        {"tables past the end", sgiHeader(true, 4, 1000, 3)},
        {"row start outside the image", withWord32(good, 512, 1u << 20)},
        {"row expands past its width", runLength4x2({0x04, 1, 0}, {0x7f, 1, 0})},
        {"literal packet runs off the end", runLength4x2({0x04, 1, 0}, {0x85, 1, 2})},
        {"run packet without its byte", runLength4x2({0x04, 1, 0}, {0x03})},
    };
}

class HostileImageTest : public ::testing::TestWithParam<HostileImage> {};

TEST_P(HostileImageTest, GivesNullWithOneMessage) {
    ScratchDir dir;
    const std::string plainPath = dir.file("hostile.sgi"), containerPath = dir.file("hostile.cmp");
    writeBytes(plainPath, GetParam().image);
    writeBytes(containerPath, container(GetParam().image));
    for (const std::string& path : {plainPath, containerPath}) {
        std::optional<Decoded> decoded;
        const auto lines = stderrLinesOf(
            [&] { decoded = path == plainPath ? readPlain(path) : readContainer(path); });
        EXPECT_FALSE(decoded) << path;
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_EQ(lines[0].rfind(path + ": ", 0), 0u) << lines[0];
    }
    EXPECT_EQ(saverkit::srcdata, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Images, HostileImageTest, ::testing::ValuesIn(hostileImages()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Faults in the container around an image.
TEST(HostileContainer, GivesNullWithOneMessage) {
    const Bytes image = plainSgi(2, 2, 1, {1, 2, 3, 4});
    const Bytes good = container(image);
    auto patched = [&](size_t offset, uint32_t value) { return withWord32(good, offset, value); };
    Bytes corrupt = good;
    corrupt[good.size() / 2] ^= 0xFF;
    corrupt[good.size() - 1] ^= 0xFF;
    const std::vector<HostileImage> cases = {
        {"empty file", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 8)},
        {"fewer compressed bytes than the header says", Bytes(good.begin(), good.end() - 3)},
        {"stated size larger than the image", patched(4, static_cast<uint32_t>(image.size() + 1))},
        {"stated size smaller than the image", patched(4, static_cast<uint32_t>(image.size() - 1))},
        {"stated size too small for an SGI header", patched(4, 100)},
        {"stated size no stream could expand to", patched(4, 0xFFFFFFF0u)},
        {"compressed length beyond the file", patched(8, 0x7FFFFFFFu)},
        {"corrupt stream", corrupt},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        writeBytes(dir.file("bad.cmp"), c.image);
        std::optional<Decoded> decoded;
        const auto lines = stderrLinesOf([&] { decoded = readContainer(dir.file("bad.cmp")); });
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(saverkit::srcdata, nullptr) << c.name;
    }
}

// The plain-file reader reads exactly rowSize bytes per row, so those must be sane too.
TEST(HostilePlainFile, RowSizesOutsideTheFileGiveNull) {
    const Bytes good = runLength4x2({0x04, 1, 0}, {0x04, 2, 0});
    const size_t rowSizeOfRow1 = 512 + 2 * 4 + 4;
    for (uint32_t size : {0xFFFFFFFFu /* negative */, 5000u /* past the end */}) {
        ScratchDir dir;
        writeBytes(dir.file("bad.sgi"), withWord32(good, rowSizeOfRow1, size));
        std::optional<Decoded> decoded;
        const auto lines = stderrLinesOf([&] { decoded = readPlain(dir.file("bad.sgi")); });
        EXPECT_FALSE(decoded) << size;
        EXPECT_EQ(lines.size(), 1u) << size;
    }
}

TEST(HostileFiles, MissingOrUnnamedFilesGiveNullWithTheSystemsReason) {
    ScratchDir dir;
    const std::string missing = dir.file("missing.cmp");
    for (auto read : {readContainer, readPlain}) {
        std::optional<Decoded> decoded;
        auto lines = stderrLinesOf([&] { decoded = read(missing); });
        EXPECT_FALSE(decoded);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], missing + ": No such file or directory");
    }
    int w, h, c;
    const auto lines = stderrLinesOf([&] {
        EXPECT_EQ(saverkit::ftc_read_texture_cmp(nullptr, &w, &h, &c), nullptr);
        EXPECT_EQ(saverkit::ftc_read_texture(nullptr, &w, &h, &c), nullptr);
        EXPECT_EQ(saverkit::ftc_read_texture(dir.path().c_str(), &w, &h, &c), nullptr);  // a folder
    });
    EXPECT_EQ(lines.size(), 3u);
}

// A picture whose pixels cannot be allocated gives null and the fixed line
// "Out of memory!" instead of ending the process. The lumora program reads it
// with its memory capped below the 256 MiB the pixels need (the largest
// picture the reader accepts).
TEST(HostileFiles, UnallocatablePictureSaysOutOfMemory) {
    ScratchDir dir;
    // 8192 x 8192 run-length rows that are all empty: a container of a few hundred bytes.
    writeBytes(dir.file("huge.cmp"), container(runLengthSgi(8192, 8192, 1, std::vector<Bytes>(8192, Bytes{0}))));
    const std::vector<std::string> unpack = {"image", "unpack", dir.file("huge.cmp"), dir.file("huge.png")};
    int status = -1;
    std::string err;
#ifdef IMAGE_TEST_ADDRESS_SANITIZER
    const ProgramResult r =
        runLumora(unpack, {"ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=128"});
    status = r.status;
    err = r.err;
#elif defined(IMAGE_TEST_THREAD_SANITIZER)
    // The sanitizer reserves its shadow memory up front: no address-space cap
    // leaves it room, so its allocator refuses the pixels instead.
    const char* options = std::getenv("TSAN_OPTIONS");
    const ProgramResult r = runLumora(unpack, {std::string("TSAN_OPTIONS=") + (options ? options : "") +
                                               " allocator_may_return_null=1 max_allocation_size_mb=128"});
    status = r.status;
    err = r.err;
#else
    if (!haveProgram("prlimit")) GTEST_SKIP() << "prlimit is not installed";
    std::vector<std::string> capped = {"prlimit", "--as=" + std::to_string(200u << 20), LUMORA_TEST_LUMORA_PROGRAM};
    capped.insert(capped.end(), unpack.begin(), unpack.end());
    status = runProgram(capped, "", dir.file("err"));
    err = readFile(dir.file("err"));
#endif
    EXPECT_EQ(status, 1) << err;
    const auto lines = splitLines(err);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Out of memory!"), lines.end()) << err;
}

}  // namespace
