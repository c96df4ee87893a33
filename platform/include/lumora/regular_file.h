// SPDX-License-Identifier: MIT
#pragma once
// Opening files the program reads. A name can stand for a FIFO, a device or a
// folder; opening such a thing for reading can block forever or read without
// end. Every file the program reads is opened here: non-blocking, and the
// opened descriptor is checked (with fstat, so nothing can be swapped in
// between a check and the open) to be a regular file before a byte is read.
// A library that opens files by name itself is given the bytes, a stream or a
// descriptor from here instead.

#include <cstdint>
#include <cstdio>
#include <string>

namespace lumora {

// A read-only descriptor of the regular file at path (blocking reads again), or
// -1 with "<reason>" in *error: the system's text, "is a folder" or "is not a
// regular file (a FIFO, device or socket)". errno tells the reason too
// (ENOENT for a missing file, EISDIR for a folder, EINVAL for another kind of
// file). *size, when asked for, is the file's size as fstat gave it.
int openRegularFile(const std::string& path, std::string* error, std::uint64_t* size = nullptr);

// The same as a stdio stream ("rb"); null with the reason.
std::FILE* openRegularFileStream(const std::string& path, std::string* error, std::uint64_t* size = nullptr);

// The whole file; false with the reason. A file over maxBytes is refused
// (errno EFBIG) before it is read, from its size, and again if it grows.
bool readRegularFile(const std::string& path, std::string* contents, std::string* error,
                     std::size_t maxBytes = 64u << 20);

// The first maxBytes of the file, or all of it when it is shorter: for
// telling a file's kind from its header. False with the reason.
bool readRegularFileHead(const std::string& path, std::size_t maxBytes, std::string* head, std::string* error);

}  // namespace lumora
