// SPDX-License-Identifier: MIT
// The reader's behaviour on small hand-made images.
#include <gtest/gtest.h>

#include <cstdlib>

#include "image_fixtures.h"
#include "lumora_test.h"
#include "saverkit/image.h"

using namespace image_test;

namespace {

// Pixel i of a decoded image as {R, G, B, A}.
std::vector<int> pixel(const Decoded& d, size_t i) {
    // Returning int rather than uint8_t makes a failed comparison print numbers instead of
    // characters.
    return {d.rgba[i * 4], d.rgba[i * 4 + 1], d.rgba[i * 4 + 2], d.rgba[i * 4 + 3]};
}

struct ChannelCase {
    int zsize;
    std::vector<int> expected;  // RGBA of the one pixel whose channel z holds 10 + z
};

class ChannelCountTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelCountTest, ExpandsToRgbaAndReportsStoredChannels) {
    const ChannelCase& c = GetParam();
    Bytes planes;
    // In a 1 x 1 image a plane is a single byte, so three channels give the planes 10, 11, 12.
    for (int z = 0; z < c.zsize; ++z) planes.push_back(static_cast<uint8_t>(10 + z));
    ScratchDir dir;
    writeBytes(dir.file("p.cmp"), container(plainSgi(1, 1, c.zsize, planes)));
    std::vector<Bytes> rows;
    // 0x01 repeats the next byte once and 0x00 ends the row. With one row per channel, the index z
    // is also the index y + z * ysize that the builder expects.
    for (int z = 0; z < c.zsize; ++z) rows.push_back({0x01, static_cast<uint8_t>(10 + z), 0x00});
    writeBytes(dir.file("r.sgi"), runLengthSgi(1, 1, c.zsize, rows));

    // The two files hold the same pixel but differ in both wrapping and storage: plain rows inside
    // a container, and run-length rows in a bare file. Both must decode alike.
    for (const auto& decoded : {readContainer(dir.file("p.cmp")), readPlain(dir.file("r.sgi"))}) {
        ASSERT_TRUE(decoded);
        // The count reported is the one stored in the file, so the five-channel case expects 5
        // here although its pixel has four values.
        EXPECT_EQ(decoded->components, c.zsize);
        EXPECT_EQ(pixel(*decoded, 0), c.expected);
    }
}

// One channel is grey with full alpha, and two are grey plus alpha, hence 10, 10, 10, 11. With
// five, the last value, 14, is dropped.
INSTANTIATE_TEST_SUITE_P(Channels, ChannelCountTest,
                         ::testing::Values(ChannelCase{1, {10, 10, 10, 255}}, ChannelCase{2, {10, 10, 10, 11}},
                                           ChannelCase{3, {10, 11, 12, 255}}, ChannelCase{4, {10, 11, 12, 13}},
                                           ChannelCase{5, {10, 11, 12, 13}}));

TEST(ImageReader, PlainThreeByTwoRgbKeepsFileRowZeroFirst) {
    // Channel planes: R rows 0 and 1, then G, then B.
    const Bytes planes = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26};
    ScratchDir dir;
    writeBytes(dir.file("a.cmp"), container(plainSgi(3, 2, 3, planes)));
    writeBytes(dir.file("a.sgi"), plainSgi(3, 2, 3, planes));
    // Pixel 0 takes the first byte of each plane: 1, 11, 21. The fourth pixel starts the second
    // row with 4, 14, 24; a reader that flipped the picture would put it first.
    const Bytes expected = {1, 11, 21, 255, 2, 12, 22, 255, 3, 13, 23, 255,
                            4, 14, 24, 255, 5, 15, 25, 255, 6, 16, 26, 255};
    for (const auto& decoded : {readContainer(dir.file("a.cmp")), readPlain(dir.file("a.sgi"))}) {
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 3);
        EXPECT_EQ(decoded->height, 2);
        EXPECT_EQ(decoded->rgba, expected);
    }
}

TEST(ImageReader, DecodesLiteralAndRunPackets) {
    // 0x83: three literal bytes; 0x05: the next byte five times; 0: end.
    const Bytes row = {0x83, 7, 8, 9, 0x05, 42, 0x00};
    ScratchDir dir;
    // The packets yield 3 + 5 = 8 bytes, exactly the width given here.
    writeBytes(dir.file("r.cmp"), container(runLengthSgi(8, 1, 1, {row})));
    writeBytes(dir.file("r.sgi"), runLengthSgi(8, 1, 1, {row}));
    for (const auto& decoded : {readContainer(dir.file("r.cmp")), readPlain(dir.file("r.sgi"))}) {
        ASSERT_TRUE(decoded);
        std::vector<int> grey;
        // A one-channel image repeats its grey in red, green and blue, so looking at red is
        // enough.
        for (size_t i = 0; i < 8; ++i) grey.push_back(decoded->rgba[i * 4]);
        EXPECT_EQ(grey, (std::vector<int>{7, 8, 9, 42, 42, 42, 42, 42}));
    }
}

TEST(ImageReader, RowWhoseFirstControlByteIsZeroWritesNothing) {
    ScratchDir dir;
    // Row 1 opens with the end marker. The literal packet behind it holds four valid bytes, so a
    // reader that skipped the marker and went on would show 1, 2, 3, 4.
    writeBytes(dir.file("e.cmp"), container(runLengthSgi(4, 2, 1, {{0x04, 9, 0x00}, {0x00, 0x84, 1, 2, 3, 4}})));
    writeBytes(dir.file("e.sgi"), runLengthSgi(4, 2, 1, {{0x04, 9, 0x00}, {0x00, 0x84, 1, 2, 3, 4}}));

    saverkit::ImageRec* image = saverkit::ImageOpenCmp(dir.file("e.cmp").c_str());
    ASSERT_NE(image, nullptr);
    // The fill value makes an untouched buffer recognisable. The call must still report success,
    // since an empty row is not an error.
    unsigned char buf[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_TRUE(saverkit::ImageGetRowCmp(image, buf, 1, 0));
    EXPECT_EQ(std::vector<int>(buf, buf + 4), (std::vector<int>{0xAA, 0xAA, 0xAA, 0xAA}));
    // This close has to come before the container is read again below, because a second container
    // cannot be opened while one is in use.
    saverkit::ImageCloseCmp(image);

    image = saverkit::ImageOpen(dir.file("e.sgi").c_str());
    ASSERT_NE(image, nullptr);
    // buf still holds the fill value, as the container read left it alone, so it needs no reset.
    EXPECT_TRUE(saverkit::ImageGetRow(image, buf, 1, 0));
    EXPECT_EQ(std::vector<int>(buf, buf + 4), (std::vector<int>{0xAA, 0xAA, 0xAA, 0xAA}));
    saverkit::ImageClose(image);

    // In a whole read the empty row keeps what the row before it left.
    const auto decoded = readContainer(dir.file("e.cmp"));
    ASSERT_TRUE(decoded);
    // In an image four pixels wide, pixel 4 is the first of row 1. It shows the 9s of row 0 with
    // the alpha of a grey image.
    EXPECT_EQ(pixel(*decoded, 4), (std::vector<int>{9, 9, 9, 255}));
}

TEST(ImageReader, PicturesReadIntoOneVectorEachGetTheirOwnBytes) {
    // A row that ends before its first byte takes zeros: the rows kept from
    // the 9s of the picture before must not show through.
    ScratchDir dir;
    writeBytes(dir.file("nines.cmp"), container(runLengthSgi(4, 2, 1, {{0x04, 9, 0x00}, {0x04, 9, 0x00}})));
    // This picture is smaller than the one before, 2 x 1 against 4 x 2, so the vector must shrink
    // from 32 bytes to 8 as well as lose its old contents.
    writeBytes(dir.file("empty.cmp"), container(runLengthSgi(2, 1, 1, {{0x00}})));
    writeBytes(dir.file("bad.cmp"), Bytes{1, 2, 3});

    std::vector<unsigned char> rgba;
    int w = 0, h = 0, c = 0;
    ASSERT_TRUE(saverkit::ftc_read_texture_cmp_into(dir.file("nines.cmp").c_str(), rgba, &w, &h, &c));
    EXPECT_EQ(rgba.size(), 4u * 2 * 4);
    EXPECT_EQ(std::vector<int>(rgba.begin(), rgba.begin() + 4), (std::vector<int>{9, 9, 9, 255}));

    ASSERT_TRUE(saverkit::ftc_read_texture_cmp_into(dir.file("empty.cmp").c_str(), rgba, &w, &h, &c));
    EXPECT_EQ(std::vector<int>(rgba.begin(), rgba.end()), (std::vector<int>{0, 0, 0, 255, 0, 0, 0, 255}));
    // A read through the other entry point, with no earlier picture behind it, must give the same
    // bytes.
    const auto alone = readContainer(dir.file("empty.cmp"));
    ASSERT_TRUE(alone);
    EXPECT_EQ(Bytes(rgba.begin(), rgba.end()), alone->rgba);

    const auto lines = stderrLinesOf(
        [&] { EXPECT_FALSE(saverkit::ftc_read_texture_cmp_into(dir.file("bad.cmp").c_str(), rgba, &w, &h, &c)); });
    // A failed read reports a single line, empties the vector instead of leaving the last picture
    // in it, and leaves srcdata null so that a later open can succeed.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(saverkit::srcdata, nullptr);
}

TEST(ImageReader, OneContainerAtATime) {
    ScratchDir dir;
    writeBytes(dir.file("one.cmp"), container(plainSgi(1, 1, 1, {50})));
    writeBytes(dir.file("two.cmp"), container(plainSgi(1, 1, 1, {60})));

    saverkit::ImageRec* first = saverkit::ImageOpenCmp(dir.file("one.cmp").c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(saverkit::srcdata, nullptr);
    // A second open while the first is in use would take srcdata from under it.
    const auto lines = stderrLinesOf([&] { EXPECT_EQ(saverkit::ImageOpenCmp(dir.file("two.cmp").c_str()), nullptr); });
    EXPECT_EQ(lines.size(), 1u);
    saverkit::ImageCloseCmp(first);
    // Closing gives srcdata up, and that is what lets the second open below succeed.
    EXPECT_EQ(saverkit::srcdata, nullptr);

    saverkit::ImageRec* second = saverkit::ImageOpenCmp(dir.file("two.cmp").c_str());
    ASSERT_NE(second, nullptr);
    unsigned char value = 0;
    EXPECT_TRUE(saverkit::ImageGetRowCmp(second, &value, 0, 0));
    // 60 is the sample from two.cmp; 50 would mean that data of the first container was still
    // being used.
    EXPECT_EQ(value, 60);
    saverkit::ImageCloseCmp(second);
}

TEST(ImageReader, ModuleEntryPointsReadTheSameImage) {
    ScratchDir dir;
    writeBytes(dir.file("a.cmp"), container(plainSgi(1, 1, 3, {1, 2, 3})));
    writeBytes(dir.file("a.sgi"), plainSgi(1, 1, 3, {1, 2, 3}));
    using Reader = unsigned char* (*)(const char*, int*, int*, int*);
    // The entry points share one signature, so a single loop can cover them. The .cmp readers get
    // the container and the others the bare file, both holding the same pixel.
    const std::pair<Reader, const char*> readers[] = {
        {saverkit::fireworks::ftc_read_texture_cmp_Hanabi, "a.cmp"},
        {saverkit::fireworks::read_texture_Lum_Hanabi_Convert, "a.sgi"},
        {saverkit::warp::ftc_read_texture_cmp_Warp, "a.cmp"},
        {saverkit::warp::read_texture_Lum_Warp, "a.sgi"},
        {saverkit::starrynight::ftc_read_texture_cmp_Starry, "a.cmp"},
        {saverkit::starrynight::ftc_read_texture_Starry, "a.sgi"},
    };
    for (const auto& [read, file] : readers) {
        int w = 0, h = 0, c = 0;
        unsigned char* px = read(dir.file(file).c_str(), &w, &h, &c);
        ASSERT_NE(px, nullptr) << file;
        EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{1, 2, 3, 255}));
        // The caller owns the returned pixels and releases them with free, as take does in the
        // fixtures.
        std::free(px);
    }
    // The warp reader keeps its data in a pointer of its own, which must also be null once its
    // reads are done.
    EXPECT_EQ(saverkit::warp::srcdata_warp, nullptr);
}

}  // namespace
