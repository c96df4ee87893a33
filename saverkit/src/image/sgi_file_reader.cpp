// SPDX-License-Identifier: MIT
// A plain SGI file, read row by row from its stream.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image_internal.h"
#include "lumora/regular_file.h"

namespace saverkit {

namespace {

using namespace image_detail;

// Opens an SGI file into a record and hands out one row of one channel at a time, seeking to it on
// demand instead of loading all the pixels. ImageOpen fills the record in a fixed order: stream,
// length, header, scratch space and, for run-length files, the row tables that ImageGetRow later
// uses to find a row. Row reads on one record share its stream position and tmp, so they must not
// overlap. ImageClose ends the stream and the record together.
bool readAt(FILE* file, uint64_t offset, unsigned char* out, size_t count) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, count, file) == count;
}

}  // namespace

ImageRec* ImageOpen(const char* fileName) {
    if (!fileName) {
        reportProblem(fileName, "no picture file given");
        return nullptr;
    }
    ImageRec* record = newRecord(fileName);
    if (!record) return nullptr;
    std::string why;
    record->file = lumora::openRegularFileStream(fileName, &why);
    struct stat info {};
    if (!record->file || fstat(fileno(record->file), &info) != 0) {
        reportProblem(fileName, "%s", record->file ? std::strerror(errno) : why.c_str());
        // ImageClose accepts a record whose stream never opened, so each failure from here on can
        // leave through it.
        ImageClose(record);
        return nullptr;
    }
    record->length = static_cast<uint64_t>(info.st_size);

    unsigned char first12[12] = {};
    if (record->length < sizeof first12 || !readAt(record->file, 0, first12, sizeof first12)) {
        reportProblem(fileName, "too short for an SGI header");
        ImageClose(record);
        return nullptr;
    }
    // A refused header stops the chain before scratch space is allocated.
    bool ok = takeHeader(record, first12, fileName) && allocateScratch(record);
    if (ok && isRunLength(record)) {
        // takeHeader has checked that both tables lie inside the file.
        std::vector<unsigned char> tables(record->rleEnd - kSgiHeaderSize);
        // One read covers both tables, which start right after the header.
        ok = readAt(record->file, kSgiHeaderSize, tables.data(), tables.size());
        if (!ok) reportProblem(fileName, "cannot read the run-length tables");
        ok = ok && takeTables(record, tables.data(), true, fileName);
    }
    if (!ok) {
        ImageClose(record);
        return nullptr;
    }
    return record;
}

bool ImageGetRow(ImageRec* image, unsigned char* buf, int y, int z) {
    if (!image || !image->file || !rowInRange(image, y, z, image->path)) return false;
    if (!isRunLength(image)) {
        if (readAt(image->file, plainRowOffset(image, y, z), buf, image->xsize)) return true;
        reportProblem(image->path, "cannot read row %d of channel %d", y, z);
        return false;
    }
    // Entries run through all rows of channel 0, then channel 1, and so on: with ysize 3, row 1 of
    // channel 2 is entry 1 + 2 * 3 = 7.
    const size_t index = static_cast<size_t>(y) + static_cast<size_t>(z) * image->ysize;
    // The tables were checked at open: the row lies in the file and fits in tmp.
    const size_t size = static_cast<size_t>(image->rowSize[index]);
    if (!readAt(image->file, image->rowStart[index], image->tmp, size)) {
        reportProblem(image->path, "cannot read run-length row %d of channel %d", y, z);
        return false;
    }
    return decodeRunLengthRowOf(image, y, z, image->tmp, size, buf);
}

void ImageClose(ImageRec* image) {
    if (!image) return;
    if (image->file) std::fclose(image->file);
    image_detail::freeRecord(image);
}

}  // namespace saverkit
