// SPDX-License-Identifier: MIT
#pragma once
// Reader of SGI images (one byte per sample, plain or run-length rows) and of
// the "cmp" container that ships them zlib-compressed behind a 12-byte header:
//
//   bytes 0-3   magic (not examined by the reader)
//   bytes 4-7   srcsize, the decompressed size (big-endian)
//   bytes 8-11  datasize, the compressed bytes that follow (big-endian)
//   bytes 12-   a zlib stream that expands to an SGI image of srcsize bytes
//
// The result of ftc_read_texture_cmp / ftc_read_texture is xsize * ysize * 4
// bytes, R G B A per pixel, the image's row 0 first; the caller frees it with
// free(). Every malformed or unreadable input gives null and one line on
// standard error ("<file>: <what is wrong>", or "Out of memory!" when an
// allocation fails); the reader never ends the process.
//
// saverkit is linked statically into each plug-in, so each module has its own
// `srcdata`. Only one container can be open at a time in a module.

#include <cstdint>
#include <cstdio>
#include <vector>

namespace saverkit {

// The open-image record. The first six fields are the image's first 12 bytes
// in host order; min .. colorMap mirror the rest of the on-disk header and are
// not filled.
struct _ImageRec {
    uint16_t imagic, type, dim, xsize, ysize, zsize;
    uint32_t min, max, wasteBytes;
    char name[80];
    uint32_t colorMap;
    FILE* file;  // the plain file's stream; null for an image opened from a container
    unsigned char *tmp, *tmpR, *tmpG, *tmpB;  // xsize * 256 bytes each; null for a container
    uint32_t rleEnd;      // 512 + 2 * table size
    uint32_t* rowStart;   // run-length tables, ysize * zsize entries each;
    int32_t* rowSize;     // null for plain rows
    uint64_t length;      // bytes in the image (the file, or the decompressed container)
    char* path;           // the file's name, for messages
};
using ImageRec = _ImageRec;

// Largest width or height accepted; larger images are refused as hostile.
constexpr unsigned kMaxImageSide = 16384;
// Largest amount of memory one picture may need, decoded: the RGBA result
// (width x height x 4), a container's decompressed image, and the run-length
// tables are each refused from the header, before anything is allocated, when
// they would pass it. 256 MiB is a 8192 x 8192 RGBA picture; the artwork is far
// smaller.
constexpr uint64_t kMaxDecodedBytes = 256u << 20;
// The SGI header that precedes the rows.
constexpr unsigned kSgiHeaderSize = 512;
// The container header in front of the zlib stream.
constexpr unsigned kContainerHeaderSize = 12;

// The decompressed image of the container that is open, from ImageOpenCmp to
// ImageCloseCmp; null when none is.
extern unsigned char* srcdata;

// True when the run-length bit (type & 0xFF00 == 0x0100) is set.
inline bool isRunLength(const ImageRec* image) { return (image->type & 0xFF00) == 0x0100; }

// Open a container / a plain SGI file. Null, with one message, when the file
// cannot be read or does not hold a well-formed image.
ImageRec* ImageOpenCmp(const char* fileName);
ImageRec* ImageOpen(const char* fileName);

// The SGI header of a container, from the first bytes of its zlib stream
// alone: the record's first six fields and length (the decompressed size) are
// filled and checked as ImageOpenCmp checks them, nothing else is (no tables,
// no rows). False with one message. Reads and inflates only what the header needs.
bool ImageReadHeaderCmp(const char* fileName, ImageRec* header);

// Write row y of channel z (xsize bytes) to buf. A run-length row that ends
// early leaves the rest of buf as it was. False (with one message) when the
// row cannot be read: out of range, cut short, or expanding past xsize bytes.
bool ImageGetRowCmp(ImageRec* image, unsigned char* buf, int y, int z);
bool ImageGetRow(ImageRec* image, unsigned char* buf, int y, int z);

// Release the record (and, for a container, srcdata). Null is allowed.
void ImageCloseCmp(ImageRec* image);
void ImageClose(ImageRec* image);

// Channel expanders: n pixels of 4 bytes to l, one byte from each source per pixel.
void bwtorgba(const unsigned char* b, unsigned char* l, int n);
void latorgba(const unsigned char* b, const unsigned char* a, unsigned char* l, int n);
void rgbtorgba(const unsigned char* r, const unsigned char* g, const unsigned char* b,
               unsigned char* l, int n);
void rgbatorgba(const unsigned char* r, const unsigned char* g, const unsigned char* b,
                const unsigned char* a, unsigned char* l, int n);

// Reinterpret words in place as big-endian values.
void ConvertShort(uint16_t* array, long length);
void ConvertLong(uint32_t* array, long length);

// Read a whole image as RGBA. width, height, components receive xsize, ysize
// and zsize as stored (zsize also when it is not 4). Null on any failure.
unsigned char* ftc_read_texture_cmp(const char* name, int* width, int* height, int* components);
unsigned char* ftc_read_texture(const char* name, int* width, int* height, int* components);

// ftc_read_texture_cmp into `rgba`, resized to width * height * 4, instead of
// a block of its own. A caller that reads picture after picture into one
// vector allocates only when a larger picture comes, where a fresh block for
// each leaves the heap more scattered with every picture over a long run.
// False on any failure, with rgba emptied.
bool ftc_read_texture_cmp_into(const char* name, std::vector<unsigned char>& rgba, int* width, int* height,
                               int* components);
// Frees the storage of a vector read into above when it grew past what is
// worth keeping between pictures (16 MiB, many times the artwork's size).
void releaseLargePixels(std::vector<unsigned char>& rgba);

// The entry points under the names each module's engine uses.
namespace fireworks {
inline unsigned char* read_texture_Lum_Hanabi_Convert(const char* name, int* width, int* height,
                                                      int* components) {
    return ftc_read_texture(name, width, height, components);
}
inline unsigned char* ftc_read_texture_cmp_Hanabi(const char* name, int* width, int* height,
                                                  int* components) {
    return ftc_read_texture_cmp(name, width, height, components);
}
}  // namespace fireworks

namespace warp {
inline unsigned char*& srcdata_warp = saverkit::srcdata;
inline unsigned char* read_texture_Lum_Warp(const char* name, int* width, int* height,
                                            int* components) {
    return ftc_read_texture(name, width, height, components);
}
inline unsigned char* ftc_read_texture_cmp_Warp(const char* name, int* width, int* height,
                                                int* components) {
    return ftc_read_texture_cmp(name, width, height, components);
}
}  // namespace warp

namespace starrynight {
inline unsigned char* ftc_read_texture_Starry(const char* name, int* width, int* height,
                                              int* components) {
    return ftc_read_texture(name, width, height, components);
}
inline unsigned char* ftc_read_texture_cmp_Starry(const char* name, int* width, int* height,
                                                  int* components) {
    return ftc_read_texture_cmp(name, width, height, components);
}
}  // namespace starrynight

}  // namespace saverkit
