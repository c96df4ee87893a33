// SPDX-License-Identifier: MIT
#include <cstdint>

#include "saverkit/image.h"

namespace saverkit {

// Turns arrays of big-endian words into host values in place, shifting each word together from its
// bytes, so bytes 01 02 become 0x0102 on a host of either byte order.
void ConvertShort(uint16_t* array, long length) {
    auto* bytes = reinterpret_cast<unsigned char*>(array);
    for (long i = 0; i < length; ++i, bytes += 2) {
        // Both bytes are read before the store overwrites them.
        array[i] = static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
    }
}

void ConvertLong(uint32_t* array, long length) {
    auto* bytes = reinterpret_cast<unsigned char*>(array);
    for (long i = 0; i < length; ++i, bytes += 4) {
        array[i] = (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
                   (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
    }
}

}  // namespace saverkit
