// SPDX-License-Identifier: MIT
// The "cmp" container: the whole file is read at once and decompressed into
// srcdata, from which rows are then taken. Both the file's bytes and the
// decompressed image live in buffers kept from one picture to the next.

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "image_internal.h"
#include "kept_buffer.h"
#include "lumora/regular_file.h"

namespace saverkit {

// The decompressed image of the open container, SGI header included. ImageOpenCmp sets it,
// ImageGetRowCmp reads rows from it and ImageCloseCmp frees it. There is one pointer for all
// records, so only one container can be open at a time.
unsigned char* srcdata = nullptr;

namespace {

using namespace image_detail;

// deflate cannot expand data more than about 1032 to 1; a header that claims
// more than that is lying, and its size must not drive an allocation.
constexpr uint64_t kMaxInflateRatio = 1040;

// Lets the unique_ptr close the stream on every early return.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Opens the container and reads its 12-byte header: the sizes are checked
// against each other, against the decoded-size limit and against the bytes
// really in the file before either one drives an allocation.
std::unique_ptr<FILE, FileCloser> openContainer(const char* fileName, uint32_t* srcsize, uint32_t* datasize) {
    std::string why;
    std::unique_ptr<FILE, FileCloser> file(lumora::openRegularFileStream(fileName, &why));
    if (!file) {
        reportProblem(fileName, "%s", why.c_str());
        return nullptr;
    }
    // The decompressed size is taken from bytes 4 to 7 and the compressed size from bytes 8 to 11,
    // both big-endian.
    unsigned char header[kContainerHeaderSize];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
        reportProblem(fileName, "too short for the %u-byte container header", kContainerHeaderSize);
        return nullptr;
    }
    *srcsize = readBigEndian32(header + 4);
    *datasize = readBigEndian32(header + 8);
    if (*srcsize < kSgiHeaderSize) {
        reportProblem(fileName, "container says its image has %u bytes, too few for an SGI image", *srcsize);
        return nullptr;
    }
    if (*srcsize > kMaxDecodedBytes) {
        reportProblem(fileName, "container says its image has %u bytes, more than the %llu MiB limit", *srcsize,
                      static_cast<unsigned long long>(kMaxDecodedBytes >> 20));
        return nullptr;
    }
    // The product is taken in 64 bits so that it cannot wrap. With 100 compressed bytes the header
    // may claim up to 100 * 1040 + 1024 = 105024.
    if (*srcsize > static_cast<uint64_t>(*datasize) * kMaxInflateRatio + 1024) {
        reportProblem(fileName, "container says %u compressed bytes expand to %u, which cannot be right",
                      *datasize, *srcsize);
        return nullptr;
    }
    // A failed fstat, or a file no longer than its header, counts as 0 bytes present, which also
    // keeps the subtraction from wrapping. Bytes beyond the compressed data are tolerated, since
    // only a shortage is refused.
    struct stat info {};
    const uint64_t present =
        fstat(fileno(file.get()), &info) == 0 && static_cast<uint64_t>(info.st_size) > kContainerHeaderSize
            ? static_cast<uint64_t>(info.st_size) - kContainerHeaderSize
            : 0;
    if (present < *datasize) {
        reportProblem(fileName, "container is shorter than its header says (%llu of %u compressed bytes)",
                      static_cast<unsigned long long>(present), *datasize);
        return nullptr;
    }
    // The stream now stands just past the header, and both callers read the compressed data on
    // from there.
    return file;
}

// The compressed bytes and the decompressed image of every container read
// go into the same two buffers, picture after picture; each thread that reads
// pictures has its own two.
thread_local KeptBuffer compressedBuffer;
thread_local KeptBuffer imageBuffer;

// Reads the compressed bytes into compressedBuffer; null when that fails.
const unsigned char* readCompressed(const char* fileName, uint32_t* srcsize, uint32_t* datasize) {
    std::unique_ptr<FILE, FileCloser> file = openContainer(fileName, srcsize, datasize);
    if (!file) return nullptr;
    unsigned char* data = compressedBuffer.take(*datasize);
    if (!data) {
        reportOutOfMemory();
        return nullptr;
    }
    if (std::fread(data, 1, *datasize, file.get()) != *datasize) {
        reportProblem(fileName, "cannot read the container's %u compressed bytes", *datasize);
        return nullptr;
    }
    return data;
}

}  // namespace

ImageRec* ImageOpenCmp(const char* fileName) {
    if (!fileName) {
        reportProblem(fileName, "no picture file given");
        return nullptr;
    }
    if (srcdata) {
        reportProblem(fileName, "cannot open: another container is still open");
        return nullptr;
    }
    uint32_t srcsize = 0, datasize = 0;
    const unsigned char* compressed = readCompressed(fileName, &srcsize, &datasize);
    unsigned char* image = compressed ? imageBuffer.take(srcsize) : nullptr;
    if (compressed && !image) reportOutOfMemory();
    uLongf length = srcsize;
    const int rc = image ? uncompress(image, &length, compressed, datasize) : Z_MEM_ERROR;
    compressedBuffer.done();
    if (!image) return nullptr;
    if (rc != Z_OK || length != srcsize) {
        if (rc == Z_OK)
            reportProblem(fileName, "container decompresses to %lu bytes, not the %u its header says",
                          static_cast<unsigned long>(length), srcsize);
        else
            reportProblem(fileName, "container does not decompress to its %u bytes (%s)", srcsize, zError(rc));
        imageBuffer.done();
        return nullptr;
    }

    ImageRec* record = newRecord(fileName);
    if (!record) {
        imageBuffer.done();
        return nullptr;
    }
    record->file = nullptr;
    record->length = srcsize;
    // No scratch buffers: rows are taken straight from the decompressed image.
    const bool ok = takeHeader(record, image, fileName) &&
                    (!isRunLength(record) || takeTables(record, image + kSgiHeaderSize, false, fileName));
    if (!ok) {
        freeRecord(record);
        imageBuffer.done();
        return nullptr;
    }
    srcdata = image;
    return record;
}

// Fills in a header without decompressing the picture or touching srcdata, so it also works while
// a container is open. The header gets no path, scratch buffers or tables, so it owns no memory.
bool ImageReadHeaderCmp(const char* fileName, ImageRec* header) {
    if (!fileName || !header) {
        reportProblem(fileName, "no picture file given");
        return false;
    }
    uint32_t srcsize = 0, datasize = 0;
    std::unique_ptr<FILE, FileCloser> file = openContainer(fileName, &srcsize, &datasize);
    if (!file) return false;

    // Inflate just the first 12 bytes of the image, reading the stream a
    // little at a time.
    unsigned char first12[12] = {};
    unsigned char input[4096];
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        reportOutOfMemory();
        return false;
    }
    // With room for just 12 bytes, inflate stops as soon as the header words are out.
    stream.next_out = first12;
    stream.avail_out = sizeof first12;
    uint64_t left = datasize;
    int rc = Z_OK;
    while (stream.avail_out > 0 && rc == Z_OK) {
        if (stream.avail_in == 0) {
            // left keeps the reads within the compressed data: 10000 bytes are read as at most
            // 4096, 4096 and 1808.
            const size_t want = static_cast<size_t>(std::min<uint64_t>(left, sizeof input));
            if (want == 0) break;
            if (std::fread(input, 1, want, file.get()) != want) break;
            left -= want;
            stream.next_in = input;
            stream.avail_in = static_cast<uInt>(want);
        }
        rc = inflate(&stream, Z_NO_FLUSH);
    }
    // Runs before the result is judged, so the failure path releases the zlib state as well.
    inflateEnd(&stream);
    if (stream.avail_out > 0) {
        // rc is still Z_OK when the loop stopped for lack of input, so that case and an early
        // stream end get their own text instead of a zlib error.
        reportProblem(fileName, "container does not decompress to an SGI header (%s)",
                      rc == Z_OK || rc == Z_STREAM_END ? "too few bytes" : zError(rc));
        return false;
    }
    *header = ImageRec{};
    // This is the size the container claims; takeHeader measures the dimensions against it, so it
    // must be set first.
    header->length = srcsize;
    return takeHeader(header, first12, fileName);
}

// Copies or expands one channel of one row into buf, which must hold xsize bytes.
bool ImageGetRowCmp(ImageRec* image, unsigned char* buf, int y, int z) {
    if (!image || !srcdata || !rowInRange(image, y, z, image->path)) return false;
    if (!isRunLength(image)) {
        std::memcpy(buf, srcdata + plainRowOffset(image, y, z), image->xsize);
        return true;
    }
    // The tables list all rows of channel 0, then all of channel 1, and so on: with 64 rows, row 5
    // of channel 2 is entry 5 + 2 * 64 = 133.
    const size_t index = static_cast<size_t>(y) + static_cast<size_t>(z) * image->ysize;
    const uint64_t start = image->rowStart[index];
    // takeTables has made sure that start is below length, so the remaining byte count is at least
    // 1 and cannot wrap.
    return decodeRunLengthRowOf(image, y, z, srcdata + start, image->length - start, buf);
}

void ImageCloseCmp(ImageRec* image) {
    if (!image) return;
    if (image->file) std::fclose(image->file);
    image_detail::freeRecord(image);
    if (srcdata) imageBuffer.done();
    srcdata = nullptr;
}

}  // namespace saverkit
