// SPDX-License-Identifier: MIT
// What the writer makes, the reader reads back unchanged.
#include <gtest/gtest.h>

#include <cstring>

#include "image_fixtures.h"
#include "lumora_test.h"
#include "saverkit/image.h"
#include "saverkit/image_writer.h"

using namespace image_test;

namespace {

// Samples with long runs (past one 127-byte packet), short runs, pairs and
// noise, so every packet kind and length limit is written.
saverkit::SgiPicture testPicture(int width, int height, int channels) {
    saverkit::SgiPicture p{width, height, channels, {}};
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int z = 0; z < channels; ++z) {
                // The unsigned multiply wraps modulo 2^32, so the sequence repeats exactly from
                // run to run. It advances for every sample, including those in the columns that
                // don't use it.
                noise = noise * 1103515245u + 12345u;
                uint8_t v;
                // With one channel, 140 equal samples can't fit one packet and have to be split,
                // for example into 127 and 13. The pairs then run from 70 to 74, and the threes
                // start at 50. A picture must be wider than 160 to get any literals.
                if (x < 140) v = static_cast<uint8_t>(y + z);            // a run of 140
                else if (x < 150) v = static_cast<uint8_t>(x / 2 + z);   // pairs
                else if (x < 160) v = static_cast<uint8_t>(x / 3);       // runs of three
                else v = static_cast<uint8_t>(noise >> 16);              // literals, 140 of them
                p.samples.push_back(v);
            }
    return p;
}

// The RGBA the reader should make of a picture.
Bytes expectedRgba(const saverkit::SgiPicture& p) {
    Bytes rgba;
    // Samples lie pixel by pixel with their channels together, so one step is one pixel. The
    // channel count must be at least 1, or the loop would not advance.
    for (size_t i = 0; i < p.samples.size(); i += p.channels) {
        const uint8_t* s = &p.samples[i];
        // One or two channels are grey, repeated into red, green and blue; a second channel is
        // alpha. Without an alpha channel the pixel is opaque.
        switch (p.channels) {
        case 1: rgba.insert(rgba.end(), {s[0], s[0], s[0], 255}); break;
        case 2: rgba.insert(rgba.end(), {s[0], s[0], s[0], s[1]}); break;
        case 3: rgba.insert(rgba.end(), {s[0], s[1], s[2], 255}); break;
        default: rgba.insert(rgba.end(), {s[0], s[1], s[2], s[3]}); break;
        }
    }
    return rgba;
}

class RoundTripTest : public ::testing::TestWithParam<std::tuple<int, saverkit::SgiStorage>> {};

TEST_P(RoundTripTest, ReaderGivesBackWhatWasWritten) {
    const auto [channels, storage] = GetParam();
    const saverkit::SgiPicture picture = testPicture(300, 5, channels);
    const Bytes image = saverkit::encodeSgi(picture, storage);
    ASSERT_FALSE(image.empty());
    ScratchDir dir;
    writeBytes(dir.file("p.sgi"), image);
    writeBytes(dir.file("p.cmp"), saverkit::packContainer(image));
    for (const auto& decoded : {readPlain(dir.file("p.sgi")), readContainer(dir.file("p.cmp"))}) {
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 300);
        EXPECT_EQ(decoded->height, 5);
        // The component count is that of the stored picture, although rgba holds four bytes a
        // pixel whatever the count.
        EXPECT_EQ(decoded->components, channels);
        EXPECT_EQ(decoded->rgba, expectedRgba(picture));
    }
}

INSTANTIATE_TEST_SUITE_P(ChannelsAndStorage, RoundTripTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4),
                                            ::testing::Values(saverkit::SgiStorage::Plain,
                                                              saverkit::SgiStorage::RunLength)));

TEST(ImageWriter, RunLengthRowsStayWithinSgiLimits) {
    // Every packet holds at most 127 bytes and every row ends in a 0 byte.
    const saverkit::SgiPicture picture = testPicture(300, 2, 1);
    const Bytes image = saverkit::encodeSgi(picture, saverkit::SgiStorage::RunLength);
    // The header takes 512 bytes. Two rows of one channel then need two start words and two length
    // words, 16 bytes, which must exist before they are read below.
    ASSERT_GE(image.size(), 512u + 16);
    EXPECT_EQ(image[2], 1);  // run-length storage
    EXPECT_EQ(image[3], 1);  // one byte per sample
    for (int row = 0; row < 2; ++row) {
        // Words are big-endian. The bytes are widened to uint32_t first, because a byte promoted
        // to int could be shifted into the sign bit.
        auto word = [&](size_t at) {
            return (uint32_t{image[at]} << 24) | (uint32_t{image[at + 1]} << 16) | (uint32_t{image[at + 2]} << 8) |
                   image[at + 3];
        };
        // The start table comes first and the length table follows it. Row 1 has its start at 516
        // and its length at 524.
        const uint32_t start = word(512 + row * 4), size = word(512 + 8 + row * 4);
        ASSERT_LE(start + size, image.size());
        EXPECT_EQ(image[start + size - 1], 0) << row;
        size_t expanded = 0;
        for (uint32_t pos = start; image[pos] != 0;) {
            const uint8_t control = image[pos];
            expanded += control & 0x7f;
            // A set high bit means that many literal bytes follow; a clear one means the next byte
            // is repeated. So 0x83 moves on by 4 and adds 3 samples, while 0x7f moves on by 2 and
            // adds 127.
            pos += (control & 0x80) ? 1 + (control & 0x7f) : 2;
        }
        EXPECT_EQ(expanded, 300u);
    }
}

TEST(ImageWriter, ContainerHeaderCarriesMagicAndSizes) {
    const Bytes payload(5000, 7);
    const Bytes packed = saverkit::packContainer(payload);
    ASSERT_GT(packed.size(), 12u);
    EXPECT_EQ(std::memcmp(packed.data(), saverkit::kContainerMagic, 4), 0);
    auto word = [&](size_t at) {
        return (uint32_t{packed[at]} << 24) | (uint32_t{packed[at + 1]} << 16) | (uint32_t{packed[at + 2]} << 8) |
               packed[at + 3];
    };
    EXPECT_EQ(word(4), 5000u);
    // The 12 header bytes are the magic and two big-endian words: the unpacked size, then the size
    // of the packed data without the header.
    EXPECT_EQ(word(8), packed.size() - 12);
    EXPECT_EQ(saverkit::packContainer(payload), packed);  // the same bytes every time
}

TEST(ImageWriter, RefusesPicturesItCannotStore) {
    // Each picture breaks one rule only. The first has no width, but its empty samples match that;
    // the second has five channels and the five samples they need; the third has 3 samples where 2
    // x 2 x 1 needs 4.
    EXPECT_TRUE(saverkit::encodeSgi({0, 1, 1, {}}, saverkit::SgiStorage::Plain).empty());
    EXPECT_TRUE(saverkit::encodeSgi({1, 1, 5, Bytes(5)}, saverkit::SgiStorage::Plain).empty());
    EXPECT_TRUE(saverkit::encodeSgi({2, 2, 1, Bytes(3)}, saverkit::SgiStorage::RunLength).empty());
}

}  // namespace
