// SPDX-License-Identifier: MIT
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "lumora/atomic_file.h"
#include "saverkit/image.h"
#include "saverkit/image_writer.h"

namespace saverkit {

// Packs a payload into a compressed container in memory and, as a separate step, replaces a file
// with given bytes. An empty vector means packing failed, since a packed container holds at least
// its header.
std::vector<uint8_t> packContainer(std::span<const uint8_t> payload) {
    if (payload.size() > 0x7fffffffu) return {};
    uLongf bound = compressBound(static_cast<uLong>(payload.size()));
    std::vector<uint8_t> out(kContainerHeaderSize + bound);
    const int rc = compress2(out.data() + kContainerHeaderSize, &bound, payload.data(),
                             static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK) return {};
    // compress2 has replaced the bound with the real compressed size, so the spare room is cut
    // off.
    out.resize(kContainerHeaderSize + bound);
    std::memcpy(out.data(), kContainerMagic, 4);
    const uint32_t sizes[2] = {static_cast<uint32_t>(payload.size()), static_cast<uint32_t>(bound)};
    // Both sizes are stored high byte first, payload then compressed: 300 becomes 00 00 01 2c.
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 4; ++i) out[4 + 4 * w + i] = static_cast<uint8_t>(sizes[w] >> (24 - 8 * i));
    return out;
}

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    std::string reason;
    if (lumora::writeFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &reason))
        return true;
    if (error) *error = path + ": " + reason;
    return false;
}

}  // namespace saverkit
