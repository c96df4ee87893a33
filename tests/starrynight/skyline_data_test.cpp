// SPDX-License-Identifier: MIT
// Reading a scene's one-bit pictures into window and light lists.
#include <zlib.h>

#include <cstring>
#include <fstream>

#include "saverkit/image_writer.h"
#include "skyline_data.h"
#include "starrynight_art.h"
#include "starry_fixture.h"

using namespace starrynight;

namespace {

// A picture of one colour (white = bit 1).
BitmapRep bitmap(int width, int height, bool white) {
    BitmapRep rep;
    rep.width = width;
    rep.height = height;
    // Rows are padded to whole bytes: 13 pixels take 2 bytes. The fill below sets the padding bits
    // as well.
    rep.bytesPerRow = (width + 7) / 8;
    rep.data.assign(static_cast<size_t>(rep.bytesPerRow) * height, white ? 0xFF : 0x00);
    return rep;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Overwrites four bytes in place, highest first, so 5001 becomes 00 00 13 89. The vector must
// already reach to at + 4.
void putWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

class SkylineDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink keeps the message text and drops the first argument. It captures this fixture,
        // so TearDown must remove it before the fixture goes away.
        setLogSink([this](std::string_view, std::string_view text) { log.emplace_back(text); });
    }
    void TearDown() override { setLogSink(nullptr); }
    std::vector<std::string> log;
    ScratchDir dir;
};

TEST_F(SkylineDataTest, PixelTestReadsTheTopBitFirstAndBlackAsOne) {
    BitmapRep rep = bitmap(16, 2, true);
    // 0x7F has its top bit clear, and the top bit of a row's second byte is x = 8.
    rep.data = {0xFF, 0x7F,   // row 0: only x = 8 is black
                0x00, 0x80};  // row 1: only x = 8 is white
    struct Case {
        int x, y, expected;
    };
    // x = 7, 8 and 9 straddle the byte boundary, where a wrong bit order or byte index would show.
    const Case cases[] = {{0, 0, 0}, {7, 0, 0}, {8, 0, 1}, {9, 0, 0}, {15, 0, 0},
                          {7, 1, 1}, {8, 1, 0}, {9, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(GetPixelLevel1bit(rep, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_TRUE(log.empty());
}

TEST_F(SkylineDataTest, PixelsOutsideReadZeroAndSayAreaOverOncePerPicture) {
    // Both pictures are black, which reads 1 inside, so a 0 can't come from a real pixel.
    BitmapRep first = bitmap(4, 4, false), second = bitmap(4, 4, false);
    // x = 4 still falls in the row's single byte, so the limit has to be the width and not the
    // bytes stored.
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 4}, {100, 100}}) {
        EXPECT_EQ(GetPixelLevel1bit(first, x, y), 0);
        EXPECT_EQ(GetPixelLevel1bit(second, x, y), 0);
    }
    // Five outside reads of each picture leave one message per picture, so the note that it was
    // said belongs to the picture and is not shared.
    EXPECT_EQ(log, (std::vector<std::string>{"Area Over", "Area Over"}));
}

TEST_F(SkylineDataTest, ScanTurnsBlackWindowPixelsAndWhiteLightPixelsIntoPoints) {
    struct Case {
        const char* name;
        int windowSide, lightSide;  // 0: no picture; 640 / 320: full or quarter size
        bool windowWhite, lightWhite;
        int windows, lights;
        int areaOvers;
    };
    // The scan covers 640 x 480 whatever the picture's size, so a 320 x 240 one is read outside
    // and logs once. Outside reads give 0, the same as white, yet the small black light picture
    // must yield no lights: the scan has to tell the two apart.
    const Case cases[] = {
        {"all-black windows, no light picture", 640, 0, false, false, 307200, 0, 0},
        {"all-white windows", 640, 0, true, false, 0, 0, 0},
        {"all-white lights keep the first 2000", 640, 640, true, true, 0, 2000, 0},
        {"all-black lights", 640, 640, true, false, 0, 0, 0},
        {"small pictures: nothing outside them", 320, 320, false, false, 320 * 240, 0, 2},
        {"small all-white light picture", 0, 320, false, true, 0, 2000, 1},
        {"no pictures at all", 0, 0, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        BitmapRep window = bitmap(c.windowSide, c.windowSide * 3 / 4, c.windowWhite);
        BitmapRep light = bitmap(c.lightSide, c.lightSide * 3 / 4, c.lightWhite);
        // A side of 0 stands for a missing picture and is passed as null. The lists are globals,
        // so a scan must also clear what the case before it left: the second case expects 0 after
        // 307200.
        scanPictures(c.windowSide ? &window : nullptr, c.lightSide ? &light : nullptr);
        EXPECT_EQ(pointCount, c.windows);
        EXPECT_EQ(redPointCount, c.lights);
        EXPECT_EQ(static_cast<int>(log.size()), c.areaOvers);
        for (const auto& line : log) EXPECT_EQ(line, "Area Over");
    }
}

TEST_F(SkylineDataTest, ScanRunsInReadingOrderWithYGrowingUpward) {
    BitmapRep window = bitmap(640, 480, false);
    scanPictures(&window, nullptr);
    // Point i comes from row i / 640, counted from the top, and has y = 479 - row. Index 640 is
    // the start of row 1, hence y = 478.
    EXPECT_EQ(cashPoint[0].x, 0);
    EXPECT_EQ(cashPoint[0].y, 479);
    EXPECT_EQ(cashPoint[640].x, 0);
    EXPECT_EQ(cashPoint[640].y, 478);
    EXPECT_EQ(cashPoint[307199].x, 639);
    EXPECT_EQ(cashPoint[307199].y, 0);

    // Lights: rows 0-9 black, then white; the 2000 kept are rows 10-13 in order.
    BitmapRep light = bitmap(640, 480, true);
    // Ten rows of 80 bytes are cleared to black, so the first light is at row 10, where y = 469.
    std::fill(light.data.begin(), light.data.begin() + 10 * light.bytesPerRow, 0);
    scanPictures(nullptr, &light);
    ASSERT_EQ(redPointCount, 2000);
    EXPECT_EQ(redLight[0].x, 0);
    EXPECT_EQ(redLight[0].y, 469);
    // Three full rows hold 1920 lights, so the last one is at x = 79 in row 13, where y = 466.
    EXPECT_EQ(redLight[1999].x, 1999 - 3 * 640);
    EXPECT_EQ(redLight[1999].y, 466);
}

TEST_F(SkylineDataTest, ContainerReadGivesThePayloadOrNilWithTheReason) {
    const std::vector<uint8_t> payload(5000, 'x');
    const std::vector<uint8_t> good = saverkit::packContainer(payload);
    struct Case {
        const char* name;
        // Damages a fresh copy of the good container. The length lies at byte 4, high byte first,
        // and the zlib stream starts at byte 12.
        std::function<void(std::vector<uint8_t>&)> spoil;
        std::vector<std::string> messages;
    };
    // With 5001 in the header zlib itself succeeds, so no reason follows the error line. With 4999
    // its output doesn't fit, which is the BUF case. Cutting 4 bytes removes the checksum that
    // ends a zlib stream.
    const Case cases[] = {
        {"well-formed", [](std::vector<uint8_t>&) {}, {}},
        {"header says more than the stream gives", [](auto& b) { putWord(b, 4, 5001); }, {"uncompress - Error"}},
        {"header says less than the stream gives", [](auto& b) { putWord(b, 4, 4999); }, {"uncompress - Error", "BUF"}},
        {"stream is not zlib", [](auto& b) { b[12] = 0; }, {"uncompress - Error", "DATA"}},
        {"stream cut short", [](auto& b) { b.resize(b.size() - 4); }, {"uncompress - Error", "BUF"}},
        {"shorter than its header", [](auto& b) { b.resize(6); }, {"uncompress - Error", "DATA"}},
        {"size no stream of that length can give", [](auto& b) { putWord(b, 4, 0x7ffffff0); }, {"Can't Alloc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        writeFile(dir.file("p.cmp"), bytes);
        const auto read = cmpRead(dir.file("p.cmp").c_str());
        EXPECT_EQ(log, c.messages);
        // An empty message list also marks the case that must succeed. The payload is compared
        // whole, not just by length.
        if (c.messages.empty()) {
            ASSERT_TRUE(read);
            EXPECT_EQ(*read, payload);
        } else {
            EXPECT_FALSE(read);
        }
    }
    log.clear();
    EXPECT_FALSE(cmpRead(dir.file("missing.cmp").c_str()));
    // A file that can't be opened is told apart from a damaged one by its own message, which names
    // the path.
    EXPECT_EQ(log, std::vector<std::string>{"cannot read " + dir.file("missing.cmp")});
}

TEST_F(SkylineDataTest, OneBitPngDecodesToTheSameBits) {
    // A 13 x 3 picture: the odd width leaves padding bits in every row.
    std::vector<uint8_t> white(13 * 3, 0);
    // Both edges of a row and both sides of the byte boundary: 0, 7, 8 and 12 lie in row 0, 13 and
    // 20 are x = 0 and 7 of row 1, and 38 is the last pixel.
    for (int i : {0, 7, 8, 12, 13, 20, 38}) white[i] = 1;
    const std::vector<uint8_t> png = lumora_art::encodeOneBitPng(13, 3, white);
    ASSERT_FALSE(png.empty());
    // The PNG signature takes 8 bytes, the chunk's length and type 8, width and height 8 more, so
    // the bit depth is byte 24.
    EXPECT_EQ(png[24], 1);  // bit depth
    EXPECT_EQ(png[25], 0);  // greyscale
    auto rep = bitmapFromImageData(png);
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->width, 13);
    EXPECT_EQ(rep->height, 3);
    // encodeOneBitPng takes 1 for white while the pixel test returns 1 for black, so the expected
    // values are swapped.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x) EXPECT_EQ(GetPixelLevel1bit(*rep, x, y), white[y * 13 + x] ? 0 : 1) << x << "," << y;
    EXPECT_FALSE(bitmapFromImageData({}));
    // 40 bytes hold the signature and the whole header chunk, 33 bytes, but no complete pixel
    // data. A valid header alone must not produce a picture.
    EXPECT_FALSE(bitmapFromImageData(std::vector<uint8_t>(png.begin(), png.begin() + 40)));
    EXPECT_FALSE(bitmapFromImageData(std::vector<uint8_t>(100, 0x42)));
}

}  // namespace
