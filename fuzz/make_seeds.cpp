// SPDX-License-Identifier: MIT
// make_seeds TARGET DIR: the seeds of a fuzz target that are easier made than
// kept in the tree (binary files), written into DIR. Targets without any
// write nothing; their seeds are the files of seeds/TARGET/.
//   image_reader: small SGI images, plain and run-length, 1 to 4 channels,
//                 bare and in containers
//   sound_header: short AIFF and WAV files, mono and stereo
//   sound_list:   binary lists with shared references, a reference back,
//                 nesting around the depth limit, a string holding a NUL;
//                 XML with a byte-order mark and in UTF-16
//   object_picture: tiny PNG, BMP, GIF, TIFF and JPEG files
#include <cstdio>
#include <cstring>
#include <string>

#include <zlib.h>

#include "binary_plist.h"
#include "lumora/atomic_file.h"
#include "saverkit/image_writer.h"

namespace {

bool write(const std::string& path, const std::string& bytes) {
    std::string error;
    if (lumora::writeFileAtomically(path, bytes, &error)) return true;
    std::fprintf(stderr, "make_seeds: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

bool imageSeeds(const std::string& dir) {
    for (int channels = 1; channels <= 4; ++channels) {
        saverkit::SgiPicture picture{6, 3, channels, {}};
        for (int i = 0; i < 6 * 3 * channels; ++i) picture.samples.push_back(static_cast<uint8_t>(i < 8 ? 9 : i * 37));
        for (auto storage : {saverkit::SgiStorage::Plain, saverkit::SgiStorage::RunLength}) {
            const std::vector<uint8_t> image = saverkit::encodeSgi(picture, storage);
            const std::vector<uint8_t> container = saverkit::packContainer(image);
            const std::string name = dir + "/" + std::to_string(channels) +
                                     (storage == saverkit::SgiStorage::Plain ? "-plain" : "-rle");
            if (!write(name + ".sgi", std::string(image.begin(), image.end())) ||
                !write(name + ".cmp", std::string(container.begin(), container.end())))
                return false;
        }
    }
    return true;
}

void put(std::string& out, uint32_t value, int bytes, bool bigEndian) {
    for (int i = 0; i < bytes; ++i) {
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

std::string aiff(int channels) {
    std::string comm = "COMM";
    put(comm, 18, 4, true);
    put(comm, static_cast<uint32_t>(channels), 2, true);
    put(comm, 8, 4, true);   // frames
    put(comm, 16, 2, true);  // bits
    comm += std::string("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10);  // 44100 Hz as an 80-bit float
    std::string ssnd = "SSND";
    put(ssnd, 8 + 16 * static_cast<uint32_t>(channels), 4, true);
    ssnd += std::string(8 + 16 * static_cast<size_t>(channels), '\0');
    std::string out = "FORM";
    put(out, static_cast<uint32_t>(4 + comm.size() + ssnd.size()), 4, true);
    return out + "AIFF" + comm + ssnd;
}

std::string wav(int channels) {
    const uint32_t data = 16 * static_cast<uint32_t>(channels);
    std::string out = "RIFF";
    put(out, 36 + data, 4, false);
    out += "WAVEfmt ";
    put(out, 16, 4, false);
    put(out, 1, 2, false);
    put(out, static_cast<uint32_t>(channels), 2, false);
    put(out, 22050, 4, false);
    put(out, 22050 * 2 * static_cast<uint32_t>(channels), 4, false);
    put(out, 2 * static_cast<uint32_t>(channels), 2, false);
    put(out, 16, 2, false);
    out += "data";
    put(out, data, 4, false);
    return out + std::string(data, '\0');
}

bool soundSeeds(const std::string& dir) {
    for (int channels = 1; channels <= 2; ++channels) {
        const std::string name = dir + "/" + std::to_string(channels) + "-channel";
        if (!write(name + ".aiff", aiff(channels)) || !write(name + ".wav", wav(channels))) return false;
    }
    return true;
}

// An empty tank and one whose object records name a picture inside the
// objects folder, one outside it and one without its terminating NUL.
bool fishPrefSeeds(const std::string& dir) {
    constexpr size_t kSize = 11172, kRecords = 36, kRecordSize = 348, kFileField = 276, kFileFieldSize = 70;
    std::string empty(kSize, '\0');
    std::string named = empty;
    const char* files[] = {"obj-1.png", "../../escape.png", nullptr};
    for (int i = 0; i < 3; ++i) {
        char* field = named.data() + kRecords + kRecordSize * static_cast<size_t>(4 + i) + kFileField;
        if (files[i]) std::memcpy(field, files[i], std::strlen(files[i]));
        else std::memset(field, 'a', kFileFieldSize);
    }
    return write(dir + "/empty.pref", empty) && write(dir + "/named.pref", named);
}

// Small pictures of every format the tank shows: a 2 x 2 PNG, BMP and GIF, a
// TIFF directory and the start of a JPEG, enough for the header readers and
// the decoders to start from.
bool objectPictureSeeds(const std::string& dir) {
    auto chunk = [](const std::string& type, const std::string& data) {
        std::string out;
        put(out, static_cast<uint32_t>(data.size()), 4, true);
        const std::string body = type + data;
        out += body;
        put(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                             static_cast<uInt>(body.size()))), 4, true);
        return out;
    };
    std::string ihdr;
    put(ihdr, 2, 4, true);
    put(ihdr, 2, 4, true);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    const std::string rows = std::string("\0\xff\0\0\xff\0\xff\0\xff", 9) + std::string("\0\0\0\xff\xff\xff\xff\xff\x80", 9);
    std::string idat(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf length = static_cast<uLongf>(idat.size());
    compress(reinterpret_cast<Bytef*>(idat.data()), &length, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    idat.resize(length);
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", "");

    std::string bmp = "BM";
    put(bmp, 14 + 40 + 16, 4, false);
    put(bmp, 0, 4, false);
    put(bmp, 54, 4, false);
    for (uint32_t v : {40u, 2u, 2u}) put(bmp, v, 4, false);
    put(bmp, 1, 2, false);
    put(bmp, 24, 2, false);
    for (uint32_t v : {0u, 16u, 2835u, 2835u, 0u, 0u}) put(bmp, v, 4, false);
    bmp += std::string("\xff\0\0\0\xff\0\0\0\0\0\xff\0\xff\xff\xff\0", 16);

    const std::string gif("GIF89a\2\0\2\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\2\0\2\0\0\2\3\x84\x1d\5\0;", 36);
    std::string tiff("II*\0", 4);
    put(tiff, 8, 4, false);
    put(tiff, 2, 2, false);
    for (uint32_t tag : {256u, 257u}) {
        put(tiff, tag, 2, false);
        put(tiff, 3, 2, false);
        put(tiff, 1, 4, false);
        put(tiff, 2, 4, false);
    }
    put(tiff, 0, 4, false);
    const std::string jpeg("\xff\xd8\xff\xe0\0\x10JFIF\0\1\1\0\0\1\0\1\0\0\xff\xc0\0\x0b\x08\0\2\0\2\1\1\x11\0\xff\xd9", 36);
    return write(dir + "/2x2.png", png) && write(dir + "/2x2.bmp", bmp) && write(dir + "/2x2.gif", gif) &&
           write(dir + "/2x2.tif", tiff) && write(dir + "/2x2.jpg", jpeg);
}

std::string xmlList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n" + body +
           "</array>\n</plist>\n";
}

std::string utf16LittleEndian(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string(1, c) + '\0';
    return out;
}

bool soundListSeeds(const std::string& dir) {
    // Three arrays of three references each to the next: sharing the
    // fuzzer can grow.
    hostile::BinaryPlist shared;
    const std::size_t a = shared.arrayOf(3), b = shared.arrayOf(3), c = shared.arrayOf(3);
    const std::size_t leaf = shared.string("/a.wav");
    shared.setArray(a, {b, b, b});
    shared.setArray(b, {c, c, c});
    shared.setArray(c, {leaf, leaf, leaf});
    hostile::BinaryPlist mixed;
    const std::size_t root = mixed.arrayOf(4);
    mixed.setArray(root, {mixed.string("/a.wav"), mixed.integer(7), mixed.string(std::string("a\0b", 3)),
                          mixed.array({mixed.string("/in.wav")})});
    const std::string body = "<string>/a.wav</string>\n<integer>7</integer>\n<dict><key>k</key><true/></dict>\n";
    return write(dir + "/shared.bplist", shared.bytes()) && write(dir + "/back.bplist", hostile::backReferencePlist()) &&
           write(dir + "/deep-31.bplist", hostile::deepBinaryPlist(31)) &&
           write(dir + "/deep-33.bplist", hostile::deepBinaryPlist(33)) &&
           write(dir + "/deep-33.plist", hostile::deepXmlPlist(33)) && write(dir + "/mixed.bplist", mixed.bytes()) &&
           write(dir + "/bom.plist", "\xEF\xBB\xBF" + xmlList(body)) &&
           write(dir + "/utf16.plist", utf16LittleEndian(xmlList(body)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds TARGET DIR\n");
        return 2;
    }
    const std::string target = argv[1], dir = argv[2];
    if (target == "image_reader") return imageSeeds(dir) ? 0 : 1;
    if (target == "sound_header") return soundSeeds(dir) ? 0 : 1;
    if (target == "fish_pref") return fishPrefSeeds(dir) ? 0 : 1;
    if (target == "sound_list") return soundListSeeds(dir) ? 0 : 1;
    if (target == "object_picture") return objectPictureSeeds(dir) ? 0 : 1;
    return 0;
}
