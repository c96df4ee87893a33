// SPDX-License-Identifier: MIT
#pragma once
#include "lumora_test.h"
// Small hand-made SGI images and containers, and helpers to read them back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace image_test {

using Bytes = std::vector<uint8_t>;

// A 512-byte SGI header with the given storage byte and sizes.
Bytes sgiHeader(bool runLength, int xsize, int ysize, int zsize);

// A plain-row image: planes[z] holds ysize rows of xsize bytes, row 0 first.
Bytes plainSgi(int xsize, int ysize, int zsize, const Bytes& planes);

// A run-length image from the packets of each row; rows[y + z * ysize].
// Tables are written in order, packets follow them.
Bytes runLengthSgi(int xsize, int ysize, int zsize, const std::vector<Bytes>& rows);

// The big-endian word at offset (for patching tables and headers).
void putWord32(Bytes& bytes, size_t offset, uint32_t value);
void putWord16(Bytes& bytes, size_t offset, uint16_t value);

// A container: magic, sizes and the payload compressed with zlib.
Bytes container(const Bytes& payload);

void writeBytes(const std::string& path, const Bytes& bytes);

// The reader's result, copied out and freed; nullopt for a null result.
struct Decoded {
    int width = 0, height = 0, components = 0;
    Bytes rgba;  // row 0 first
};
std::optional<Decoded> readContainer(const std::string& path);
std::optional<Decoded> readPlain(const std::string& path);

// Runs a program (no shell), its standard output to stdoutPath and its errors
// to stderrPath (each discarded when empty); its exit status, or -1.
int runProgram(const std::vector<std::string>& argv, const std::string& stdoutPath = "",
               const std::string& stderrPath = "");
// True when the program can be found on PATH.
bool haveProgram(const std::string& name);

// The lines a piece of code writes to standard error.
template <class F>
std::vector<std::string> stderrLinesOf(F&& body);

}  // namespace image_test

#include <gtest/gtest.h>

template <class F>
std::vector<std::string> image_test::stderrLinesOf(F&& body) {
    ::testing::internal::CaptureStderr();
    body();
    return splitLines(::testing::internal::GetCapturedStderr());
}
