// SPDX-License-Identifier: MIT
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image_internal.h"

namespace saverkit::image_detail {

// Turns the bytes of an SGI image into a checked record and then into decoded rows. newRecord
// makes the record, the caller sets its length, takeHeader checks the sizes against that length,
// and takeTables then loads the tables of a run-length image. The row functions rely on those
// checks having passed. Failures are written to standard error and returned as null or false, and
// the caller then releases the record with freeRecord.
void reportProblem(const char* fileName, const char* format, ...) {
    std::fprintf(stderr, "%s: ", displayName(fileName));
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void reportOutOfMemory() { std::fputs("Out of memory!\n", stderr); }

bool hostIsLittleEndian() {
    const int one = 1;
    // The byte at the lowest address of the integer 1 is 1 only when the low byte is stored first.
    return *reinterpret_cast<const unsigned char*>(&one) == 1;
}

uint32_t readBigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

ImageRec* newRecord(const char* fileName) {
    // Zeroing matters: freeRecord may run before the scratch buffers or tables exist, and it then
    // frees null pointers, which does nothing.
    auto* record = static_cast<ImageRec*>(std::calloc(1, sizeof(ImageRec)));
    char* path = strdup(displayName(fileName));
    if (!record || !path) {
        reportOutOfMemory();
        // Either allocation may have succeeded alone, so both are freed.
        std::free(record);
        std::free(path);
        return nullptr;
    }
    record->path = path;
    return record;
}

// Size of one table, with a 4-byte entry per row and channel: 64 rows and 3 channels take 768
// bytes. The start table and the size table together take twice that.
static uint64_t tableBytes(const ImageRec* record) {
    return static_cast<uint64_t>(record->ysize) * record->zsize * 4;
}

// record->length must be set before the call. The header fields are stored before the checks, so
// after a false return the record may hold sizes that must not be used.
bool takeHeader(ImageRec* record, const unsigned char* first12, const char* fileName) {
    uint16_t words[6];
    // Copying first avoids reading 16-bit words from a possibly unaligned address and leaves the
    // image bytes unchanged.
    std::memcpy(words, first12, sizeof words);
    if (hostIsLittleEndian()) ConvertShort(words, 6);
    record->imagic = words[0];
    record->type = words[1];
    record->dim = words[2];
    record->xsize = words[3];
    record->ysize = words[4];
    record->zsize = words[5];

    if (record->length < kSgiHeaderSize) {
        reportProblem(fileName, "image of %llu bytes is shorter than the %u-byte SGI header",
                      static_cast<unsigned long long>(record->length), kSgiHeaderSize);
        return false;
    }
    if (record->xsize == 0 || record->ysize == 0 || record->zsize == 0) {
        reportProblem(fileName, "image of %u x %u pixels and %u channels has nothing to read",
                      record->xsize, record->ysize, record->zsize);
        return false;
    }
    if (record->xsize > kMaxImageSide || record->ysize > kMaxImageSide) {
        reportProblem(fileName, "image of %u x %u pixels is larger than %u on a side", record->xsize,
                      record->ysize, kMaxImageSide);
        return false;
    }
    // Counted at four bytes a pixel whatever zsize says, in 64 bits so the product cannot wrap.
    const uint64_t decoded = static_cast<uint64_t>(record->xsize) * record->ysize * 4;
    if (decoded > kMaxDecodedBytes) {
        reportProblem(fileName, "image of %u x %u pixels would take %llu MiB decoded, more than the %llu MiB limit",
                      record->xsize, record->ysize, static_cast<unsigned long long>(decoded >> 20),
                      static_cast<unsigned long long>(kMaxDecodedBytes >> 20));
        return false;
    }
    if (isRunLength(record)) {
        // Checked here, in 64 bits, before rleEnd (32 bits) keeps it and the
        // table copies are sized from it.
        if (2 * tableBytes(record) > kMaxDecodedBytes) {
            reportProblem(fileName, "run-length tables of %u rows and %u channels would take %llu MiB, more than the %llu MiB limit",
                          record->ysize, record->zsize, static_cast<unsigned long long>((2 * tableBytes(record)) >> 20),
                          static_cast<unsigned long long>(kMaxDecodedBytes >> 20));
            return false;
        }
        // With 64 rows and 3 channels the tables end at 512 + 2 * 768 = 2048. takeTables copies
        // both tables without checking their extent again, so it depends on this test.
        const uint64_t end = kSgiHeaderSize + 2 * tableBytes(record);
        if (end > record->length) {
            reportProblem(fileName, "run-length tables end at byte %llu, past the end of the image (%llu bytes)",
                          static_cast<unsigned long long>(end),
                          static_cast<unsigned long long>(record->length));
            return false;
        }
        record->rleEnd = static_cast<uint32_t>(end);
    } else {
        // Plain rows take one byte per pixel and channel: 4 x 2 pixels with 3 channels end at 512
        // + 24 = 536.
        const uint64_t end = kSgiHeaderSize + static_cast<uint64_t>(record->xsize) * record->ysize * record->zsize;
        if (end > record->length) {
            reportProblem(fileName, "image rows end at byte %llu, past the end of the image (%llu bytes)",
                          static_cast<unsigned long long>(end),
                          static_cast<unsigned long long>(record->length));
            return false;
        }
    }
    return true;
}

bool allocateScratch(ImageRec* record) {
    // takeTables uses the same xsize * 256 as its limit on a stored row, so the two must change
    // together.
    const size_t size = static_cast<size_t>(record->xsize) * 256;
    record->tmp = static_cast<unsigned char*>(std::calloc(size, 1));
    record->tmpR = static_cast<unsigned char*>(std::calloc(size, 1));
    record->tmpG = static_cast<unsigned char*>(std::calloc(size, 1));
    record->tmpB = static_cast<unsigned char*>(std::calloc(size, 1));
    if (!record->tmp || !record->tmpR || !record->tmpG || !record->tmpB) {
        reportOutOfMemory();
        // Buffers that were allocated stay in the record for freeRecord to release.
        return false;
    }
    return true;
}

// Call only after takeHeader has accepted a run-length image. On failure the tables stay attached
// to the record, which still has to be freed.
bool takeTables(ImageRec* record, const unsigned char* tableBytesOnDisk, bool boundSizes, const char* fileName) {
    const size_t entries = static_cast<size_t>(record->ysize) * record->zsize;
    record->rowStart = static_cast<uint32_t*>(std::malloc(entries * 4));
    record->rowSize = static_cast<int32_t*>(std::malloc(entries * 4));
    if (!record->rowStart || !record->rowSize) {
        reportOutOfMemory();
        return false;
    }
    std::memcpy(record->rowStart, tableBytesOnDisk, entries * 4);
    // The size table follows directly after the whole start table.
    std::memcpy(record->rowSize, tableBytesOnDisk + entries * 4, entries * 4);
    if (hostIsLittleEndian()) {
        ConvertLong(record->rowStart, static_cast<long>(entries));
        ConvertLong(reinterpret_cast<uint32_t*>(record->rowSize), static_cast<long>(entries));
    }

    const uint64_t scratch = static_cast<uint64_t>(record->xsize) * 256;
    for (size_t i = 0; i < entries; ++i) {
        const uint64_t start = record->rowStart[i];
        const int32_t size = record->rowSize[i];
        // This holds even without boundSizes: ImageGetRowCmp passes length - start as the bytes
        // available, which would wrap round if start lay past the end.
        const bool startOutside = start >= record->length;
        // The negative test comes first because a negative size cast to 64 unsigned bits would
        // become huge. Without boundSizes the stored sizes are not checked, and the row decoder is
        // held by the end of the image instead.
        const bool sizeOutside = boundSizes && (size < 0 || static_cast<uint64_t>(size) > scratch ||
                                                start + static_cast<uint64_t>(size) > record->length);
        if (startOutside || sizeOutside) {
            // Entries run through every row of one channel before the next: with 64 rows, entry 70
            // is row 6 of channel 1.
            reportProblem(fileName,
                          "run-length table entry %zu (row %zu, channel %zu: offset %llu, %d bytes) "
                          "points outside the image (%llu bytes)",
                          i, i % record->ysize, i / record->ysize, static_cast<unsigned long long>(start), size,
                          static_cast<unsigned long long>(record->length));
            return false;
        }
    }
    return true;
}

// Channels are stored one whole plane after another. For a 4 x 2 image, row 1 of channel 2 starts
// at 512 + 4 + 16 = 532.
uint64_t plainRowOffset(const ImageRec* record, int y, int z) {
    return kSgiHeaderSize + static_cast<uint64_t>(y) * record->xsize +
           static_cast<uint64_t>(z) * record->xsize * record->ysize;
}

bool rowInRange(const ImageRec* record, int y, int z, const char* fileName) {
    if (y < 0 || y >= record->ysize || z < 0 || z >= record->zsize) {
        reportProblem(fileName, "row %d of channel %d is outside the %u x %u x %u image", y, z, record->xsize,
                      record->ysize, record->zsize);
        return false;
    }
    return true;
}

// The low seven bits of a control byte give a count; with the top bit set that many bytes are
// copied, otherwise the next byte is repeated. The bytes 83 0a 0b 0c 02 ff 00 give 0a 0b 0c ff ff.
RowDecode decodeRunLengthRow(const unsigned char* in, size_t inLength, unsigned char* out, size_t xsize) {
    size_t pos = 0;
    size_t written = 0;
    while (pos < inLength) {
        const unsigned char control = in[pos++];
        const size_t count = control & 0x7f;
        if (count == 0) return RowDecode::Complete;
        // Tested before the packet is written, so an overrun leaves earlier packets in out but
        // writes nothing past xsize.
        if (written + count > xsize) return RowDecode::Overrun;
        if (control & 0x80) {
            // pos never exceeds inLength here, so the subtraction cannot wrap.
            if (count > inLength - pos) return RowDecode::Truncated;
            std::memcpy(out + written, in + pos, count);
            pos += count;
        } else {
            if (pos >= inLength) return RowDecode::Truncated;
            std::memset(out + written, in[pos++], count);
        }
        written += count;
    }
    return RowDecode::Complete;
}

bool decodeRunLengthRowOf(const ImageRec* record, int y, int z, const unsigned char* in, size_t inLength,
                          unsigned char* out) {
    switch (decodeRunLengthRow(in, inLength, out, record->xsize)) {
    case RowDecode::Complete:
        return true;
    case RowDecode::Overrun:
        reportProblem(record->path, "run-length row %d of channel %d expands past %u bytes", y, z, record->xsize);
        return false;
    case RowDecode::Truncated:
        reportProblem(record->path, "run-length row %d of channel %d runs past the end of its data", y, z);
        return false;
    }
    return false;
}

// Accepts null and partly filled records. An open record->file must be closed first, as
// ImageCloseCmp does, because its pointer is lost with the record.
void freeRecord(ImageRec* record) {
    if (!record) return;
    std::free(record->tmp);
    std::free(record->tmpR);
    std::free(record->tmpG);
    std::free(record->tmpB);
    std::free(record->rowSize);
    std::free(record->rowStart);
    std::free(record->path);
    std::free(record);
}

}  // namespace saverkit::image_detail
