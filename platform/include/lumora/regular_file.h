#pragma once
// Opening files the program reads. A name can stand for a FIFO, a device or a
// folder; opening such a thing for reading can block forever or read without
// end. Each open here is non-blocking and the opened descriptor is checked
// (with fstat, so nothing can be swapped in between a check and the open) to
// be a regular file before a byte is read.

#include <cstdio>
#include <string>

namespace lumora {

// A read-only descriptor of the regular file at path (blocking reads again), or
// -1 with "<reason>" in *error: the system's text, "is a folder" or "is not a
// regular file (a FIFO, device or socket)". errno tells the reason too
// (EISDIR for a folder, EINVAL for another kind of file).
int openRegularFile(const std::string& path, std::string* error);

// The same as a stdio stream ("rb"); null with the reason.
std::FILE* openRegularFileStream(const std::string& path, std::string* error);

// The whole file; false with the reason. Files over maxBytes are refused.
bool readRegularFile(const std::string& path, std::string* contents, std::string* error,
                     std::size_t maxBytes = 64u << 20);

}  // namespace lumora
