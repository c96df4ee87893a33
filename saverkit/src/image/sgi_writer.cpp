// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstring>

#include "saverkit/image.h"
#include "saverkit/image_writer.h"

namespace saverkit {

namespace {

// Builds a complete SGI file in memory from interleaved 8-bit samples. encodeSgi checks the
// picture, writes the header, then gathers one row of one channel at a time, so channel 0 is
// stored whole before channel 1. Plain storage appends those rows unchanged. Run-length storage
// first sets aside two tables, appends the packed rows, and fills in a row's offset and length
// once they are known.
constexpr uint16_t kSgiMagic = 474;

// Overwrites bytes that must already exist in out, high byte first: 474 becomes 1, 218.
void putBigEndian16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value);
}

void putBigEndian32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

std::vector<uint8_t> header(const SgiPicture& picture, SgiStorage storage) {
    std::vector<uint8_t> out(kSgiHeaderSize, 0);
    putBigEndian16(out, 0, kSgiMagic);
    out[2] = storage == SgiStorage::RunLength ? 1 : 0;
    out[3] = 1;  // bytes per sample
    // More than one channel gives 3 even when the picture is a single row.
    const uint16_t dim = picture.channels > 1 ? 3 : (picture.height > 1 ? 2 : 1);
    putBigEndian16(out, 4, dim);
    putBigEndian16(out, 6, static_cast<uint32_t>(picture.width));
    putBigEndian16(out, 8, static_cast<uint32_t>(picture.height));
    putBigEndian16(out, 10, static_cast<uint32_t>(picture.channels));
    putBigEndian32(out, 12, 0);    // smallest sample value
    putBigEndian32(out, 16, 255);  // largest sample value
    return out;
}

// One channel of one row, gathered from the interleaved samples.
void gatherRow(const SgiPicture& picture, int y, int z, std::vector<uint8_t>& row) {
    const size_t stride = static_cast<size_t>(picture.channels);
    // The first sample of channel z in row y: with width 4 and 3 channels, row 1 of channel 2
    // starts at 1 * 4 * 3 + 2 = 14 and then steps by 3.
    const uint8_t* src = picture.samples.data() + (static_cast<size_t>(y) * picture.width) * stride + z;
    for (int x = 0; x < picture.width; ++x) row[x] = src[x * stride];
}

// Runs of three or more equal bytes become run packets; everything else goes
// into literal packets. Packets hold at most 127 bytes; a 0 ends the row.
void encodeRow(const std::vector<uint8_t>& row, std::vector<uint8_t>& out) {
    const size_t n = row.size();
    size_t i = 0;
    // The row 5 5 5 5 7 8 comes out as 4 5, then 0x82 7 8, then the closing 0.
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 127 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        size_t start = i;
        size_t count = 0;
        while (i < n && count < 127) {
            // Ends the literal where a run of three begins. This cannot happen on the first pass,
            // because the test above already ruled out such a run at i, so a literal holds at
            // least one byte and the outer loop advances.
            if (i + 2 < n && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
            ++i;
            ++count;
        }
        // The high bit marks a literal; the count, at most 127, fits in the seven bits below it.
        out.push_back(static_cast<uint8_t>(0x80 | count));
        out.insert(out.end(), row.begin() + static_cast<long>(start), row.begin() + static_cast<long>(start + count));
    }
    out.push_back(0);
}

}  // namespace

std::vector<uint8_t> encodeSgi(const SgiPicture& picture, SgiStorage storage) {
    if (picture.width < 1 || picture.height < 1 || picture.width > static_cast<int>(kMaxImageSide) ||
        picture.height > static_cast<int>(kMaxImageSide) || picture.channels < 1 || picture.channels > 4)
        return {};
    // gatherRow indexes the samples without bounds checks, so their number must match the
    // dimensions exactly.
    if (picture.samples.size() !=
        static_cast<size_t>(picture.width) * picture.height * static_cast<size_t>(picture.channels))
        return {};

    std::vector<uint8_t> out = header(picture, storage);
    std::vector<uint8_t> row(static_cast<size_t>(picture.width));
    if (storage == SgiStorage::Plain) {
        out.reserve(out.size() + picture.samples.size());
        for (int z = 0; z < picture.channels; ++z) {
            for (int y = 0; y < picture.height; ++y) {
                gatherRow(picture, y, z, row);
                out.insert(out.end(), row.begin(), row.end());
            }
        }
        return out;
    }

    const size_t entries = static_cast<size_t>(picture.height) * picture.channels;
    // Space for the tables comes before the first row, so offsets taken from out.size() already
    // count it. Two rows of 3 channels make 6 entries, or 48 bytes.
    out.resize(kSgiHeaderSize + entries * 8, 0);
    for (int z = 0; z < picture.channels; ++z) {
        for (int y = 0; y < picture.height; ++y) {
            gatherRow(picture, y, z, row);
            const size_t start = out.size();
            encodeRow(row, out);
            const size_t index = static_cast<size_t>(y) + static_cast<size_t>(z) * picture.height;
            // Offsets count from the start of the file, and lengths include the closing 0. The
            // entry is found by index because encodeRow may have moved out's storage.
            putBigEndian32(out, kSgiHeaderSize + index * 4, static_cast<uint32_t>(start));
            putBigEndian32(out, kSgiHeaderSize + (entries + index) * 4, static_cast<uint32_t>(out.size() - start));
        }
    }
    return out;
}

}  // namespace saverkit
