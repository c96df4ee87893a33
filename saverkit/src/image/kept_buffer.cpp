// SPDX-License-Identifier: MIT
#include "kept_buffer.h"

#include <cstdint>
#include <cstdlib>

namespace saverkit::image_detail {

namespace {
// Capacities are whole multiples of this, so pictures of nearly the same size
// share one allocation rather than growing it by a few bytes at a time.
constexpr std::size_t kGranule = std::size_t{64} << 10;
}  // namespace

KeptBuffer::~KeptBuffer() { std::free(data_); }

unsigned char* KeptBuffer::take(std::size_t bytes) {
    if (bytes <= capacity_ && data_ != nullptr) return data_;
    std::free(data_);
    capacity_ = 0;
    const std::size_t rounded = bytes > SIZE_MAX - kGranule ? bytes : (bytes + kGranule - 1) / kGranule * kGranule;
    data_ = static_cast<unsigned char*>(std::malloc(rounded ? rounded : kGranule));
    if (data_ != nullptr) capacity_ = rounded ? rounded : kGranule;
    return data_;
}

void KeptBuffer::done() {
    if (capacity_ <= kKeptBufferLimit) return;
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
}

}  // namespace saverkit::image_detail
