// SPDX-License-Identifier: MIT
#include "font_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <lumora/regular_file.h>

namespace message {

namespace {

int descriptorOf(FT_Stream stream) { return static_cast<int>(stream->descriptor.value); }

// FreeType's read callback: returns the bytes read, or for a count of 0 a status where nonzero
// means failure. An offset equal to the size can still be reached.
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // A count of 0 is FreeType asking whether the offset can be reached.
    if (count == 0) return offset <= stream->size ? 0 : 1;
    unsigned long done = 0;
    while (done < count) {
        // pread takes the offset itself and leaves the descriptor's position alone. It may return
        // fewer bytes than asked, so the loop carries on from done.
        const ssize_t n = ::pread(descriptorOf(stream), buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // End of file or an error ends the loop, and the short count tells FreeType that the read
        // fell short.
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

void closeStream(FT_Stream stream) {
    ::close(descriptorOf(stream));
    delete stream;
}

}  // namespace

FT_Error openFontFace(FT_Library library, const std::string& path, FT_Long index, FT_Face* face) {
    std::string error;
    std::uint64_t size = 0;
    const int fd = lumora::openRegularFile(path, &error, &size);
    if (fd < 0) return FT_Err_Cannot_Open_Resource;
    auto* stream = new FT_StreamRec;
    // FreeType reads other fields of the record too, so those not set below must be zero.
    std::memset(stream, 0, sizeof *stream);
    stream->descriptor.value = fd;
    stream->size = static_cast<unsigned long>(size);
    stream->read = readAt;
    // From here the stream owns the descriptor, and closeStream releases both.
    stream->close = closeStream;
    FT_Open_Args args {};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // FreeType calls close (freeing the stream) even when the open fails.
    return FT_Open_Face(library, &args, index, face);
}

}  // namespace message
