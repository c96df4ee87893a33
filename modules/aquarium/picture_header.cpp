// SPDX-License-Identifier: MIT
#include "picture_header.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "object_pictures.h"
#include "saverkit/image.h"

namespace aquarium {

namespace {

// Random access to the file's bytes; every read is checked, so a header that
// points past the end simply ends the reading.
class Bytes {
public:
    explicit Bytes(std::FILE* file) : file_(file) {}
    // fseeko() takes a signed offset, so larger values are refused before the cast. A seek past
    // the end succeeds; it is the next read that fails.
    bool at(uint64_t offset) {
        if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
        return ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
    }
    bool skip(uint64_t count) {
        if (count > static_cast<uint64_t>(INT64_MAX)) return false;
        return ::fseeko(file_, static_cast<off_t>(count), SEEK_CUR) == 0;
    }
    bool read(void* into, std::size_t count) { return std::fread(into, 1, count, file_) == count; }
    uint64_t size() const {
        // A failed fstat() counts as size 0, which makes bmpHeader() refuse the file.
        struct stat info {};
        return ::fstat(::fileno(file_), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    }
    bool byte(uint8_t* b) { return read(b, 1); }
    uint64_t position() const { return static_cast<uint64_t>(::ftello(file_)); }

private:
    std::FILE* file_;
};

// The bytes are put together by shifts, so the result does not depend on the machine's own byte
// order: 0x01 0x02 is 258 here and 513 in le16().
uint32_t be16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t le16(const uint8_t* p) { return (uint32_t{p[1]} << 8) | p[0]; }
uint32_t be32(const uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }
uint32_t le32(const uint8_t* p) { return (le16(p + 2) << 16) | le16(p); }

// The formats hand their sizes over here, so a zero side is refused in one place, also when a
// parser passes 0 for a size it could not find.
bool setSize(PictureHeader* h, uint64_t width, uint64_t height, std::string* why) {
    if (width == 0 || height == 0) {
        *why = "has no pixels";
        return false;
    }
    // Held within int; anything that large is refused by its size anyway.
    h->width = static_cast<int>(std::min<uint64_t>(width, 1u << 30));
    h->height = static_cast<int>(std::min<uint64_t>(height, 1u << 30));
    // Worked out from the unclamped sides. It can wrap for huge ones, but pictureSizeAccepted()
    // refuses those by their sides before it looks at this.
    h->decodedBytes = width * height * 4;
    return true;
}

bool pngHeader(Bytes& in, PictureHeader* h, std::string* why) {
    uint8_t ihdr[16];
    // Offset 8 is just past the signature. The 16 bytes are the chunk's length, its type, the
    // width and the height, four bytes each.
    if (!in.at(8) || !in.read(ihdr, sizeof ihdr) || std::memcmp(ihdr + 4, "IHDR", 4) != 0) {
        *why = "is a PNG without its header";
        return false;
    }
    return setSize(h, be32(ihdr + 8), be32(ihdr + 12), why);
}

bool jpegHeader(Bytes& in, PictureHeader* h, std::string* why) {
    if (!in.at(2)) return false;
    // Segments up to the first frame header, which holds the size.
    for (;;) {
        uint8_t b = 0;
        if (!in.byte(&b)) break;
        // Bytes that are not 0xFF are stepped over until the next marker begins.
        if (b != 0xFF) continue;
        uint8_t marker = 0xFF;
        // A marker may be preceded by several 0xFF fill bytes; the first other byte is its code.
        // It is still 0xFF afterwards only if the file ended.
        while (marker == 0xFF) {
            if (!in.byte(&marker)) break;
        }
        if (marker == 0xFF) break;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) break;  // the end or the scan, before any size
        // The length counts its own two bytes, so a value below 2 is malformed and would make the
        // subtraction in the skip below wrap.
        uint8_t length[2];
        if (!in.read(length, 2) || be16(length) < 2) break;
        // The frame headers lie in 0xC0 to 0xCF, but 0xC4, 0xC8 and 0xCC in that range are other
        // segments and hold no size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            uint8_t sof[5];
            if (!in.read(sof, sizeof sof)) break;
            // After the length come one byte of precision, then the height, then the width, so the
            // height is read from the lower offset.
            return setSize(h, be16(sof + 3), be16(sof + 1), why);
        }
        if (!in.skip(be16(length) - 2)) break;
    }
    *why = "is a JPEG without a frame header";
    return false;
}

// The logical screen, enlarged to hold every frame: the decoder composes
// frames onto one picture of that size.
bool gifHeader(Bytes& in, PictureHeader* h, std::string* why) {
    uint8_t screen[7];
    if (!in.at(6) || !in.read(screen, sizeof screen)) {
        *why = "is a GIF without its header";
        return false;
    }
    uint64_t width = le16(screen), height = le16(screen + 2);
    // The top bit says a colour table follows, and the low three bits give its size: 7 means 3 <<
    // 8 = 768 bytes, 256 colours of three bytes.
    if ((screen[4] & 0x80) != 0 && !in.skip(3u << ((screen[4] & 7) + 1))) return false;
    // Image data and extensions are chains of blocks, each led by its length; a length of 0 ends
    // the chain. False means the file ended first.
    auto skipSubBlocks = [&in] {
        for (;;) {
            uint8_t size = 0;
            if (!in.byte(&size)) return false;
            if (size == 0) return true;
            if (!in.skip(size)) return false;
        }
    };
    for (;;) {
        uint8_t introducer = 0;
        // A file cut short ends the loop as the trailer does, and the size gathered so far is
        // used.
        if (!in.byte(&introducer) || introducer == 0x3B) break;
        if (introducer == 0x21) {
            uint8_t label = 0;
            if (!in.byte(&label) || !skipSubBlocks()) break;
        } else if (introducer == 0x2C) {
            uint8_t d[9];
            if (!in.read(d, sizeof d)) break;
            // A frame placed at 80 and 50 wide on a screen 100 wide needs a picture 130 wide.
            // Frames inside the screen change nothing.
            width = std::max<uint64_t>(width, uint64_t{le16(d)} + le16(d + 4));
            height = std::max<uint64_t>(height, uint64_t{le16(d + 2)} + le16(d + 6));
            if ((d[8] & 0x80) != 0 && !in.skip(3u << ((d[8] & 7) + 1))) break;
            uint8_t codeSize = 0;
            if (!in.byte(&codeSize) || !skipSubBlocks()) break;
        } else {
            break;
        }
    }
    return setSize(h, width, height, why);
}

bool bmpHeader(Bytes& in, PictureHeader* h, std::string* why) {
    uint8_t start[4], info[12];
    if (!in.at(10) || !in.read(start, sizeof start) || !in.read(info, sizeof info)) {
        *why = "is a BMP without its header";
        return false;
    }
    // Where the pixels start: the decoder holds every byte up to there, so
    // a place past the end of the file is refused.
    const uint32_t headerSize = le32(info);
    if (le32(start) > in.size() || uint64_t{headerSize} + 14 > in.size()) {
        *why = "is a BMP whose header points past the end of the file";
        return false;
    }
    // The 12-byte header stores its sides as 16-bit numbers; the longer ones use 32 bits.
    if (headerSize == 12) return setSize(h, le16(info + 4), le16(info + 6), why);
    if (headerSize < 16) {
        *why = "is a BMP with an unknown header";
        return false;
    }
    int32_t width = 0, height = 0;
    const uint32_t w = le32(info + 4), hh = le32(info + 8);
    // Copies the bits into a signed number, since the sign of the height has a meaning of its own.
    // A height of -480 becomes 480 rows.
    std::memcpy(&width, &w, sizeof width);
    std::memcpy(&height, &hh, sizeof height);
    // Rows stored top down say so with a negative height.
    const uint64_t rows = height < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(height))
                                     : static_cast<uint64_t>(height);
    // A width has no such meaning when negative, so it is passed on as 0 and refused as having no
    // pixels.
    if (width <= 0) return setSize(h, 0, rows, why);
    return setSize(h, static_cast<uint64_t>(width), rows, why);
}

// The first image's size, from the tags of its directory.
bool tiffHeader(Bytes& in, bool bigEndian, PictureHeader* h, std::string* why) {
    // The file's first two bytes choose the byte order, and every number after them must be read
    // through these two.
    auto u16 = [bigEndian](const uint8_t* p) { return bigEndian ? be16(p) : le16(p); };
    auto u32 = [bigEndian](const uint8_t* p) { return bigEndian ? be32(p) : le32(p); };
    uint8_t offset[4], count[2];
    if (!in.at(4) || !in.read(offset, 4) || !in.at(u32(offset)) || !in.read(count, 2)) {
        *why = "is a TIFF without its first directory";
        return false;
    }
    uint64_t width = 0, height = 0;
    // A directory cut short ends the loop; a side whose tag was not reached stays 0 and is
    // refused.
    for (uint32_t i = 0; i < u16(count); ++i) {
        uint8_t entry[12];
        if (!in.read(entry, sizeof entry)) break;
        const uint32_t tag = u16(entry), type = u16(entry + 2);
        // A 16-bit value sits in the first two bytes of its field in either byte order, so reading
        // four would give a wrong number. Other types count as 0.
        const uint64_t value = type == 3 ? u16(entry + 8) : type == 4 ? u32(entry + 8) : 0;
        if (tag == 256) width = value;
        if (tag == 257) height = value;
    }
    return setSize(h, width, height, why);
}

}  // namespace

const char* pictureLoaderName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return "png";
        case PictureFormat::Jpeg: return "jpeg";
        case PictureFormat::Gif: return "gif";
        case PictureFormat::Bmp: return "bmp";
        case PictureFormat::Tiff: return "tiff";
    }
    return "png";
}

// The first bytes choose the parser, whatever the file is called. The format is set before the
// parser runs, so it says nothing about success.
bool readPictureHeader(std::FILE* file, PictureHeader* header, std::string* why) {
    Bytes in(file);
    uint8_t magic[8] = {};
    // All eight bytes must be there, so a shorter file is refused before it is compared with any
    // signature.
    if (!in.at(0) || !in.read(magic, sizeof magic)) {
        *why = std::string("is not a picture the tank shows (") + kShownPictureFormats + ")";
        return false;
    }
    if (std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0) {
        header->format = PictureFormat::Png;
        return pngHeader(in, header, why);
    }
    if (magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        header->format = PictureFormat::Jpeg;
        return jpegHeader(in, header, why);
    }
    if (std::memcmp(magic, "GIF87a", 6) == 0 || std::memcmp(magic, "GIF89a", 6) == 0) {
        header->format = PictureFormat::Gif;
        return gifHeader(in, header, why);
    }
    if (magic[0] == 'B' && magic[1] == 'M') {
        header->format = PictureFormat::Bmp;
        return bmpHeader(in, header, why);
    }
    // memcmp() with a length is needed because the signature contains a zero byte, where a string
    // comparison would stop.
    if (std::memcmp(magic, "II*\0", 4) == 0 || std::memcmp(magic, "MM\0*", 4) == 0) {
        header->format = PictureFormat::Tiff;
        return tiffHeader(in, magic[0] == 'M', header, why);
    }
    *why = std::string("is not a picture the tank shows (") + kShownPictureFormats + ")";
    return false;
}

bool pictureSizeAccepted(const PictureHeader& header, std::string* why) {
    const std::string size = std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    // The sides go first: once both are at most 16384, decodedBytes is at most 16384 * 16384 * 4 =
    // 1 GiB and cannot have wrapped.
    if (header.width > kLargestPictureSide || header.height > kLargestPictureSide) {
        *why = "is " + size + ", more than 16384 on a side";
        return false;
    }
    if (header.decodedBytes > saverkit::kMaxDecodedBytes) {
        *why = "is " + size + ", more than the " + std::to_string(saverkit::kMaxDecodedBytes >> 20) +
               " MiB a decoded picture may take";
        return false;
    }
    return true;
}

}  // namespace aquarium
