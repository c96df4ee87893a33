// SPDX-License-Identifier: MIT
#include "sound_file_type.h"

#include <cstring>

#include <lumora/regular_file.h>

namespace warp {

namespace {

// Enough for an ID3v2 header, or any of the signatures below.
constexpr std::size_t kSniffBytes = 64;

// The size test comes first, so memcmp never reads past the bytes given; input too short to hold
// the magic at that offset is simply no match.
bool startsWith(const unsigned char* bytes, std::size_t size, const char* magic, std::size_t at = 0) {
    const std::size_t n = std::strlen(magic);
    return size >= at + n && std::memcmp(bytes + at, magic, n) == 0;
}

// An MPEG audio frame header: 11 sync bits, a version and layer that exist, a
// bit rate that is not "bad" and a sample rate that is not reserved.
bool isMpegFrameHeader(const unsigned char* b, std::size_t size) {
    // The mask 0xE0 takes the last three sync bits from the second byte. The bytes FF FB 90, for
    // example, give version 3, layer 1, bit rate 9 and sample rate 0, and are accepted.
    if (size < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
    const int version = (b[1] >> 3) & 0x3;
    const int layer = (b[1] >> 1) & 0x3;
    const int bitrate = (b[2] >> 4) & 0xF;
    const int sampleRate = (b[2] >> 2) & 0x3;
    return version != 1 && layer != 0 && bitrate != 0xF && sampleRate != 3;
}

}  // namespace

SoundFileType soundFileTypeOfBytes(const unsigned char* b, std::size_t size) {
    // Bytes 4 to 7 hold a length that differs from file to file, so they are skipped and the form
    // type is compared at offset 8.
    if (startsWith(b, size, "FORM") && (startsWith(b, size, "AIFF", 8) || startsWith(b, size, "AIFC", 8)))
        return SoundFileType::Aiff;
    if ((startsWith(b, size, "RIFF") || startsWith(b, size, "RF64")) && startsWith(b, size, "WAVE", 8))
        return SoundFileType::Wav;
    // A Sun audio header is at least six 32-bit words, hence 24 bytes.
    if (startsWith(b, size, ".snd") && size >= 24) return SoundFileType::Snd;
    if (startsWith(b, size, "OggS")) return SoundFileType::Ogg;
    if (startsWith(b, size, "fLaC")) return SoundFileType::Flac;
    if (startsWith(b, size, "ID3") && size >= 10) return SoundFileType::Mp3;
    if (isMpegFrameHeader(b, size)) return SoundFileType::Mp3;
    return SoundFileType::NotSound;
}

SoundFileType soundFileTypeOf(const std::string& path) {
    std::string head, error;
    // A failed read gives the same answer as unknown content, and the reason in error is dropped.
    // A file shorter than kSniffBytes needs no special case, since each test checks the size.
    if (!lumora::readRegularFileHead(path, kSniffBytes, &head, &error)) return SoundFileType::NotSound;
    return soundFileTypeOfBytes(reinterpret_cast<const unsigned char*>(head.data()), head.size());
}

const char* soundFileTypeName(SoundFileType type) {
    switch (type) {
        case SoundFileType::Aiff: return "aiff";
        case SoundFileType::Wav: return "wav";
        case SoundFileType::Snd: return "snd";
        case SoundFileType::Mp3: return "mp3";
        case SoundFileType::Ogg: return "ogg";
        case SoundFileType::Flac: return "flac";
        // Leaves the switch for the return below, which also catches a value outside the enum.
        // Having no default lets the compiler warn when a new type lacks a name here.
        case SoundFileType::NotSound: break;
    }
    return "not a sound";
}

const std::vector<std::string>& soundFileExtensions() {
    static const std::vector<std::string> extensions = {"aiff", "aif", "aifc", "wav", "snd", "au",  "mp3",
                                                        "cdda", "ogg", "oga",  "flac"};
    return extensions;
}

}  // namespace warp
