// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the image reader three ways: as a plain SGI file,
// as a container, and as the SGI image inside a well-formed container (so the
// row decoding behind the zlib stream is reached too).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "saverkit/image.h"
#include "saverkit/image_writer.h"

namespace {

struct MemoryFile {
    int fd = memfd_create("fuzz-image", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    void fill(const uint8_t* data, size_t size) {
        if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    }
};

void readWhole(unsigned char* (*read)(const char*, int*, int*, int*), const std::string& path) {
    int width = 0, height = 0, components = 0;
    unsigned char* pixels = read(path.c_str(), &width, &height, &components);
    if (pixels) {
        // Touch the last byte: the buffer must be as large as the image says.
        volatile unsigned char last = pixels[static_cast<size_t>(width) * height * 4 - 1];
        (void)last;
        std::free(pixels);
    }
    if (saverkit::srcdata) std::abort();  // every path must close the container
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader explains every refusal on stderr; at this rate that is noise.
    // Sanitizer reports write to the descriptor directly and still show.
    if (FILE* quiet = std::fopen("/dev/null", "w")) stderr = quiet;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    file.fill(data, size);
    readWhole(saverkit::ftc_read_texture, file.path);
    readWhole(saverkit::ftc_read_texture_cmp, file.path);

    const std::vector<uint8_t> wrapped = saverkit::packContainer({data, size});
    file.fill(wrapped.data(), wrapped.size());
    readWhole(saverkit::ftc_read_texture_cmp, file.path);
    return 0;
}
