// SPDX-License-Identifier: MIT
#include "saverkit/sound_header.h"

#include <cmath>
#include <cstring>

namespace saverkit::sound {

namespace {

// Walking the chunks stops after this many; real files have a handful.
constexpr int kMaxChunks = 4096;

// Each byte is widened to 32 bits before its shift: a plain byte would become a signed int, and
// 0x80 or more moved up by 24 does not fit in one.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
// Shifted by only 8, the promoted bytes cannot overflow an int, so the cast back to 16 bits loses
// nothing.
uint16_t bigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t littleEndian32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}
uint16_t littleEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[1] << 8) | p[0]); }

// The 80-bit IEEE extended float AIFF stores its sample rate in.
double extendedFloat(const uint8_t* p) {
    // The top bit of the first byte is the sign; the other 15 bits of the first two bytes are the
    // exponent, and the eight bytes after them the mantissa.
    const int sign = p[0] & 0x80 ? -1 : 1;
    const int exponent = ((p[0] & 0x7f) << 8) | p[1];
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i) mantissa = (mantissa << 8) | p[2 + i];
    if (exponent == 0 && mantissa == 0) return 0;
    // Infinity and not-a-number share this exponent. Both come back as NAN, which checkRate
    // refuses.
    if (exponent == 0x7fff) return NAN;
    // The exponent is stored with 16383 added, and the mantissa keeps its whole-number bit on top,
    // 63 places above its lowest. For 44100 Hz the bytes 40 0E AC 44 and six zeros give exponent
    // 16398 and mantissa 44100 * 2^48; scaling by 2^(16398 - 16383 - 63) = 2^-48 gives 44100.
    return sign * std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
}

// Both limits are themselves allowed. *problem is written only on a refusal, so a caller's text
// survives a rate that passes.
bool checkRate(double rate, const char* format, std::string* problem) {
    if (std::isfinite(rate) && rate >= kMinSampleRate && rate <= kMaxSampleRate) return true;
    char text[160];
    std::snprintf(text, sizeof text, "the %s header says a sample rate of %g Hz (it must be %g to %g)", format,
                  rate, kMinSampleRate, kMaxSampleRate);
    *problem = text;
    return false;
}

// Takes an int so that a negative AIFF count arrives as one and fails the lower limit.
bool checkChannels(int channels, const char* format, std::string* problem) {
    if (channels >= 1 && channels <= kMaxChannels) return true;
    *problem = std::string("the ") + format + " header says " + std::to_string(channels) + " channels";
    return false;
}

// The fifth byte of id stays zero, so the four characters copied from the file can be compared
// with strcmp. The offset has 64 bits, so adding a 32-bit size to it does not wrap for a chunk the
// walk has reached.
struct Chunk {
    char id[5] = {};
    uint64_t offset = 0;  // of its data
    uint32_t size = 0;
};

// Walks the chunks after a 12-byte RIFF or FORM header; calls take for each
// one until it returns false. False with a problem when a chunk runs past
// the end of the file.
template <class Take>
bool walkChunks(const ReadAt& readAt, uint64_t fileSize, bool bigEndian, const char* format, std::string* problem,
                Take take) {
    uint64_t offset = 12;
    // Fewer than 8 bytes left cannot hold another chunk header, so such a tail is ignored rather
    // than refused.
    for (int n = 0; n < kMaxChunks && offset + 8 <= fileSize; ++n) {
        uint8_t head[8];
        // A failed read ends the walk like the end of the file; the caller then finds out which
        // chunks it has not seen.
        if (!readAt(offset, head, sizeof head)) break;
        Chunk chunk;
        std::memcpy(chunk.id, head, 4);
        chunk.size = bigEndian ? bigEndian32(head + 4) : littleEndian32(head + 4);
        chunk.offset = offset + 8;
        if (chunk.offset + chunk.size > fileSize) {
            // A data chunk cut short is common (a recording that was stopped)
            // and the library copes; any other chunk must fit.
            const bool data = std::strcmp(chunk.id, "SSND") == 0 || std::strcmp(chunk.id, "data") == 0;
            if (!data) {
                *problem = std::string("the ") + format + " chunk \"" + chunk.id + "\" runs past the end of the file";
                return false;
            }
            // The loop condition keeps chunk.offset within the file, so the subtraction cannot go
            // below zero, and the rest is smaller than the 32-bit size it replaces. With 1000
            // bytes in the file and data at 44, a claimed 5000 becomes 956.
            chunk.size = static_cast<uint32_t>(fileSize - chunk.offset);
        }
        // Stopping early still counts as a good walk: false is kept for a chunk that does not fit,
        // and a take that found a fault must remember it itself.
        if (!take(chunk)) return true;
        // Chunks start on even offsets, so an odd size is followed by a padding byte: data at 20
        // with size 5 puts the next header at 26.
        offset = chunk.offset + chunk.size + (chunk.size & 1);
    }
    return true;
}

// The callback reports its own faults through ok, since walkChunks returns true when told to stop.
// The format and data chunks may come in either order.
bool checkAiff(const ReadAt& readAt, uint64_t fileSize, std::string* problem) {
    bool sawFormat = false, sawData = false, ok = true;
    const bool walked = walkChunks(readAt, fileSize, true, "AIFF", problem, [&](const Chunk& chunk) {
        // Only the first format chunk is checked; a later one is passed over.
        if (std::strcmp(chunk.id, "COMM") == 0 && !sawFormat) {
            uint8_t comm[18];
            // A longer chunk is accepted and just its first 18 bytes are read: channels at 0,
            // sample bits at 6 and the rate at 8.
            if (chunk.size < sizeof comm || !readAt(chunk.offset, comm, sizeof comm)) {
                *problem = "the AIFF format chunk is too short";
                return ok = false;
            }
            sawFormat = true;
            // AIFF counts are signed, so 0xFFFF is -1 here and is refused, not taken for 65535.
            const int channels = static_cast<int16_t>(bigEndian16(comm));
            const int sampleBits = static_cast<int16_t>(bigEndian16(comm + 6));
            if (!checkChannels(channels, "AIFF", problem) || !checkRate(extendedFloat(comm + 8), "AIFF", problem))
                return ok = false;
            if (sampleBits < 1 || sampleBits > 32) {
                *problem = "the AIFF header says " + std::to_string(sampleBits) + "-bit samples";
                return ok = false;
            }
        } else if (std::strcmp(chunk.id, "SSND") == 0) {
            sawData = true;
        }
        // The walk ends once both chunks are seen, so what follows them in the file is not
        // checked.
        return !(sawFormat && sawData);
    });
    // In both cases *problem already holds the reason, which the messages below must not replace.
    if (!walked || !ok) return false;
    if (!sawFormat) *problem = "the AIFF file has no format chunk";
    else if (!sawData) *problem = "the AIFF file has no sound data chunk";
    return sawFormat && sawData;
}

// Works as checkAiff does, but with little-endian numbers and unsigned counts.
bool checkWav(const ReadAt& readAt, uint64_t fileSize, std::string* problem) {
    bool sawFormat = false, sawData = false, ok = true;
    const bool walked = walkChunks(readAt, fileSize, false, "WAV", problem, [&](const Chunk& chunk) {
        // The id is four characters long, so the space after fmt is part of it.
        if (std::strcmp(chunk.id, "fmt ") == 0 && !sawFormat) {
            uint8_t fmt[16];
            if (chunk.size < sizeof fmt || !readAt(chunk.offset, fmt, sizeof fmt)) {
                *problem = "the WAV format chunk is too short";
                return ok = false;
            }
            sawFormat = true;
            const int channels = littleEndian16(fmt + 2);
            const double rate = littleEndian32(fmt + 4);
            const uint32_t byteRate = littleEndian32(fmt + 8);
            const int blockAlign = littleEndian16(fmt + 12);
            const int sampleBits = littleEndian16(fmt + 14);
            if (!checkChannels(channels, "WAV", problem) || !checkRate(rate, "WAV", problem)) return ok = false;
            if (byteRate == 0 || blockAlign == 0 || sampleBits == 0) {
                *problem = "the WAV header says frames of 0 bytes";
                return ok = false;
            }
        } else if (std::strcmp(chunk.id, "data") == 0) {
            sawData = true;
        }
        return !(sawFormat && sawData);
    });
    if (!walked || !ok) return false;
    if (!sawFormat) *problem = "the WAV file has no format chunk";
    else if (!sawData) *problem = "the WAV file has no sound data chunk";
    return sawFormat && sawData;
}

}  // namespace

// True means that nothing was found against the file, not that it is a sound: other formats, very
// short files and a first read that fails all pass.
bool checkSoundHeader(const ReadAt& readAt, uint64_t fileSize, std::string* problem) {
    uint8_t head[12];
    if (fileSize < sizeof head || !readAt(0, head, sizeof head)) return true;  // not AIFF or WAV
    if (std::memcmp(head, "FORM", 4) == 0 && (std::memcmp(head + 8, "AIFF", 4) == 0 || std::memcmp(head + 8, "AIFC", 4) == 0))
        return checkAiff(readAt, fileSize, problem);
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return checkWav(readAt, fileSize, problem);
    return true;
}

bool checkSoundHeaderBytes(const uint8_t* data, std::size_t size, std::string* problem) {
    const ReadAt readAt = [data, size](uint64_t offset, void* out, std::size_t count) {
        // Comparing count with the bytes left avoids a sum that could wrap. The offset is tested
        // first so that size - offset stays valid: with size 100 and offset 96, a count of 8 is
        // refused since 4 are left.
        if (offset > size || count > size - offset) return false;
        std::memcpy(out, data + offset, count);
        return true;
    };
    return checkSoundHeader(readAt, size, problem);
}

}  // namespace saverkit::sound
