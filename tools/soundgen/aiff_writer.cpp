// SPDX-License-Identifier: MIT
#include "aiff_writer.h"

#include <cmath>
#include <cstdint>

#include "file_output.h"

namespace soundgen {
namespace {

// Appends the low 16 bits of v, high byte first, as AIFF numbers are big-endian. The casts drop
// higher bits: 0x12345 goes out as 23 45.
void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// The sample rate as an 80-bit IEEE extended number, big-endian.
void putExtended(std::vector<unsigned char>& out, double value) {
    int exponent = 0;
    double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent, fraction in [0.5, 1)
    // The fraction is at least 0.5, so scaling by 2^64 sets bit 63, the format's explicit integer
    // bit. Expects a positive value.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    // A fraction in [0.5, 1) is half the 1.x form, hence the - 1: 44100 is 0.673 * 2^16, stored as
    // 15 + 16383 = 16398.
    put16(out, static_cast<std::uint32_t>(exponent - 1 + 16383));
    put32(out, static_cast<std::uint32_t>(mantissa >> 32));
    put32(out, static_cast<std::uint32_t>(mantissa & 0xFFFFFFFFu));
}

}  // namespace

std::vector<unsigned char> encodeAiff(const Sound& sound) {
    const bool stereo = !sound.right.empty();
    const std::vector<std::int16_t> pcm = toPcm16(sound.left, stereo ? &sound.right : nullptr);
    const std::uint32_t channels = stereo ? 2 : 1;
    const auto frames = static_cast<std::uint32_t>(sound.left.size());
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);

    std::vector<unsigned char> out;
    out.reserve(54 + dataBytes);
    out.insert(out.end(), {'F', 'O', 'R', 'M'});
    // Counts all that follows this field: the form type, the COMM chunk and the SSND chunk. It is
    // 8 less than the 54 + dataBytes reserved above.
    put32(out, 4 + (8 + 18) + (8 + 8 + dataBytes));
    out.insert(out.end(), {'A', 'I', 'F', 'F'});
    out.insert(out.end(), {'C', 'O', 'M', 'M'});
    put32(out, 18);
    put16(out, channels);
    // Frames, not samples: a stereo pair counts once.
    put32(out, frames);
    put16(out, 16);
    putExtended(out, kSampleRate);
    out.insert(out.end(), {'S', 'S', 'N', 'D'});
    // The 8 covers the offset and block size fields below.
    put32(out, 8 + dataBytes);
    put32(out, 0);  // offset
    put32(out, 0);  // block size
    for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeAiff(const Sound& sound, const std::string& path, std::string& error) {
    return writeWholeFile(path, encodeAiff(sound), error);
}

}  // namespace soundgen
