// SPDX-License-Identifier: MIT
#pragma once
// Pieces shared by the container reader and the plain-file reader.

#include <cstddef>
#include <cstdint>

#include "saverkit/image.h"

namespace saverkit::image_detail {

// One line on standard error: "<file>: <text>".
void reportProblem(const char* fileName, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A failed allocation: "Out of memory!" alone on its line, as every caller of
// the reader knows it.
void reportOutOfMemory();

bool hostIsLittleEndian();

// Big-endian 32-bit word at p.
uint32_t readBigEndian32(const unsigned char* p);

// A zeroed record that remembers fileName, or null after "Out of memory!".
ImageRec* newRecord(const char* fileName);

// Take the six header words from the image's first 12 bytes and check that the
// image they describe fits in record->length bytes and within kMaxImageSide.
bool takeHeader(ImageRec* record, const unsigned char* first12, const char* fileName);

// Allocate the four xsize * 256 scratch buffers.
bool allocateScratch(ImageRec* record);

// Copy the run-length tables from their on-disk bytes (at offset 512) into the
// record, in host order, and check every entry against the image. With
// boundSizes, rowStart + rowSize must lie in the image and rowSize must fit in
// the scratch buffer (the plain-file reader reads exactly rowSize bytes).
bool takeTables(ImageRec* record, const unsigned char* tableBytes, bool boundSizes, const char* fileName);

// Byte offset of plain row y of channel z.
uint64_t plainRowOffset(const ImageRec* record, int y, int z);

// Reject rows outside the image before reading them.
bool rowInRange(const ImageRec* record, int y, int z, const char* fileName);

enum class RowDecode { Complete, Overrun, Truncated };
// Expand the packets in[0, inLength) into out, writing at most xsize bytes.
// Decoding stops at the first control byte whose count is 0 or at the end of
// the input; a row that ends early leaves the rest of out untouched.
RowDecode decodeRunLengthRow(const unsigned char* in, size_t inLength, unsigned char* out, size_t xsize);
// Decodes row y of channel z of the record into out; a row that overruns its
// width or its data is reported with the record's file name and fails.
bool decodeRunLengthRowOf(const ImageRec* record, int y, int z, const unsigned char* in, size_t inLength,
                          unsigned char* out);

// Frees the scratch buffers, the tables and the record (not the stream).
void freeRecord(ImageRec* record);

// The name messages use for a file.
inline const char* displayName(const char* fileName) { return fileName ? fileName : "(no file)"; }

}  // namespace saverkit::image_detail
