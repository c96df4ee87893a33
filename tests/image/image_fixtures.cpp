// SPDX-License-Identifier: MIT
#include "image_fixtures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "saverkit/image.h"
#include "saverkit/image_writer.h"

// Builds SGI images byte by byte in memory, wraps them in containers, writes them to disk and
// hands decoded pixels back as values the tests can compare. A header comes first, then either raw
// planes or two row tables followed by packets; the result goes to a file directly or through the
// container packer. The two read helpers end in one function that copies the reader's buffer and
// frees it. Separate helpers look programs up on PATH and run them, passing on the environment
// declared here.
extern char** environ;

namespace image_test {

// Overwrites four existing bytes, highest first, so 528 becomes 00 00 02 10. The vector is not
// grown: offset + 3 must already lie inside it.
void putWord32(Bytes& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void putWord16(Bytes& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 1] = static_cast<uint8_t>(value);
}

Bytes sgiHeader(bool runLength, int xsize, int ysize, int zsize) {
    Bytes header(512, 0);
    // 474 is 0x01DA, so the file starts with the bytes 01 DA. Header fields not set below stay
    // zero.
    putWord16(header, 0, 474);
    header[2] = runLength ? 1 : 0;
    header[3] = 1;
    putWord16(header, 4, 3);
    // Sizes are stored in 16 bits, so a value above 65535 would wrap.
    putWord16(header, 6, static_cast<uint16_t>(xsize));
    putWord16(header, 8, static_cast<uint16_t>(ysize));
    putWord16(header, 10, static_cast<uint16_t>(zsize));
    return header;
}

Bytes plainSgi(int xsize, int ysize, int zsize, const Bytes& planes) {
    Bytes image = sgiHeader(false, xsize, ysize, zsize);
    image.insert(image.end(), planes.begin(), planes.end());
    return image;
}

Bytes runLengthSgi(int xsize, int ysize, int zsize, const std::vector<Bytes>& rows) {
    Bytes image = sgiHeader(true, xsize, ysize, zsize);
    const size_t entries = rows.size();
    // Both tables need their space before the first row is appended, because image.size() serves
    // as the next row's offset. With two rows the packets start at 512 + 16 = 528; if the first
    // row takes 3 bytes, the second starts at 531.
    image.resize(512 + entries * 8, 0);
    for (size_t i = 0; i < entries; ++i) {
        putWord32(image, 512 + i * 4, static_cast<uint32_t>(image.size()));
        putWord32(image, 512 + (entries + i) * 4, static_cast<uint32_t>(rows[i].size()));
        image.insert(image.end(), rows[i].begin(), rows[i].end());
    }
    return image;
}

Bytes container(const Bytes& payload) { return saverkit::packContainer(payload); }

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {
std::optional<Decoded> take(unsigned char* pixels, int w, int h, int c) {
    if (!pixels) return std::nullopt;
    // Four bytes are copied per pixel whatever c says, since c is the stored channel count and the
    // pixels are already RGBA. Widening w first keeps the product out of int arithmetic.
    Decoded d{w, h, c, Bytes(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    std::free(pixels);
    return d;
}
}  // namespace

std::optional<Decoded> readContainer(const std::string& path) {
    int w = 0, h = 0, c = 0;
    unsigned char* pixels = saverkit::ftc_read_texture_cmp(path.c_str(), &w, &h, &c);
    return take(pixels, w, h, c);
}

std::optional<Decoded> readPlain(const std::string& path) {
    int w = 0, h = 0, c = 0;
    unsigned char* pixels = saverkit::ftc_read_texture(path.c_str(), &w, &h, &c);
    return take(pixels, w, h, c);
}

int runProgram(const std::vector<std::string>& args, const std::string& stdoutPath, const std::string& stderrPath) {
    // argv needs writable char pointers, and they point into these strings, so copy must stay
    // alive and unchanged until the spawn call.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.empty() ? "/dev/null" : stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.empty() ? "/dev/null" : stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int raw = 0;
        waitpid(pid, &raw, 0);
        // A program that was ended by a signal gives -1, the same as one that could not be
        // started.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

bool haveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH is treated as an empty list, so the answer is then false.
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace image_test
