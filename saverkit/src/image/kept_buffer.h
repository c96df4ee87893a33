// SPDX-License-Identifier: MIT
#pragma once
// A buffer the reader keeps from one picture to the next.
//
// The program keeps the memory it frees in its own heap for reuse, so a block
// allocated and freed for every picture read, a different size each time,
// leaves the heap a little more scattered with every picture: over a long run
// the freed holes no longer fit what comes next and the heap grows. A kept
// buffer is allocated once, at the largest size needed so far, and taken again
// by the next picture; one that grew past kKeptBufferLimit for an unusually
// large picture is freed when that picture is done.

#include <cstddef>

namespace saverkit::image_detail {

constexpr std::size_t kKeptBufferLimit = std::size_t{16} << 20;

class KeptBuffer {
public:
    KeptBuffer() = default;
    ~KeptBuffer();
    KeptBuffer(const KeptBuffer&) = delete;
    KeptBuffer& operator=(const KeptBuffer&) = delete;

    // At least `bytes` bytes (their contents left as they were), or null
    // when they cannot be allocated.
    unsigned char* take(std::size_t bytes);
    // The picture is done with the buffer: it is kept for the next one
    // unless it is larger than kKeptBufferLimit.
    void done();
    std::size_t capacity() const { return capacity_; }

private:
    unsigned char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace saverkit::image_detail
