// SPDX-License-Identifier: MIT
// lumora image, run as a person would.
#include <gtest/gtest.h>
#include <zlib.h>

#include "image_fixtures.h"
#include "lumora_test.h"
#include "imagefiles/picture_file.h"
#include "imagefiles/png_io.h"

using namespace image_test;

namespace {

// Every alpha from 0 to 255 with colours that premultiplying would lose.
Bytes rgbaPattern(int width, int height) {
    // Colours wrap modulo 256, so x = 63, y = 7 in a 64 x 8 picture stores 826 as 58 in red. Pixel
    // (0, 0) has alpha 0 over the colour (0, 255, 77), which a premultiplied path would turn to
    // black. Alpha covers its whole range only when width * height is at least 256: 64 x 8 gives
    // each value twice, 16 x 16 once.
    Bytes rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 13 + y), static_cast<uint8_t>(255 - x),
                                     static_cast<uint8_t>(y < height / 2 ? 77 : x * y),
                                     static_cast<uint8_t>((x + y * width) % 256)});
    return rgba;
}

TEST(ImageCommand, PackThenUnpackIsLosslessForRgba) {
    ScratchDir dir;
    const Bytes pixels = rgbaPattern(64, 8);
    std::string error;
    ASSERT_TRUE(imagefiles::writeRgbaPng(dir.file("x.png"), 64, 8, pixels, &error)) << error;
    // Both passes write the same x.cmp and y.png, so each step has to succeed before the next one
    // reads its file; otherwise the second pass could compare against output left by the first.
    for (const char* storage : {"run-length", "plain"}) {
        std::vector<std::string> pack = {"image", "pack", dir.file("x.png"), dir.file("x.cmp")};
        // Run-length is what pack writes when no option is given. The option goes in at index 2,
        // after "image" and "pack" and ahead of the two paths.
        if (std::string(storage) == "plain") pack.insert(pack.begin() + 2, "--plain");
        ProgramResult packed = runLumora(pack);
        ASSERT_EQ(packed.status, 0) << packed.err;

        ProgramResult info = runLumora({"image", "info", dir.file("x.cmp")});
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_EQ(info.out, dir.file("x.cmp") + ": container, 64 x 8, 4 channels, " + storage +
                                ", 1 byte per sample\n");

        ProgramResult unpacked = runLumora({"image", "unpack", dir.file("x.cmp"), dir.file("y.png")});
        ASSERT_EQ(unpacked.status, 0) << unpacked.err;
        imagefiles::PngPicture back;
        ASSERT_TRUE(imagefiles::readPng(dir.file("y.png"), &back, &error)) << error;
        EXPECT_EQ(back.channels, 4);
        // Compares every byte, including the colour under fully transparent pixels.
        EXPECT_EQ(back.samples, pixels) << storage;
    }
}

TEST(ImageCommand, PackStoresThePictureUpsideDownAsSgiRowsRun) {
    // A 1 x 2 grey PNG: top 10, bottom 20. SGI row 0 is the bottom.
    ScratchDir dir;
    std::string error;
    ASSERT_TRUE(imagefiles::writeRgbaPng(dir.file("g.png"), 1, 2, {10, 10, 10, 255, 20, 20, 20, 255}, &error));
    ASSERT_EQ(runLumora({"image", "pack", dir.file("g.png"), dir.file("g.cmp")}).status, 0);
    const auto decoded = readContainer(dir.file("g.cmp"));
    ASSERT_TRUE(decoded);
    // The bottom pixel, 20, comes first because the decoded rows keep the SGI order; a pack that
    // forgot to flip would give 10 first.
    EXPECT_EQ(decoded->rgba, (Bytes{20, 20, 20, 255, 10, 10, 10, 255}));
}

TEST(ImageCommand, BadInputGivesOneLineAndStatusOne) {
    ScratchDir dir;
    // The repeated byte matches no PNG signature, and read as a container's length fields it
    // claims far more data than the 40 bytes present.
    writeBytes(dir.file("junk.cmp"), Bytes(40, 0x5A));
    writeBytes(dir.file("junk.png"), Bytes(40, 0x5A));
    const std::vector<std::vector<std::string>> cases = {
        {"image", "info", dir.file("missing.cmp")},
        {"image", "info", dir.file("junk.cmp")},
        {"image", "unpack", dir.file("junk.cmp"), dir.file("out.png")},
        {"image", "pack", dir.file("junk.png"), dir.file("out.cmp")},
        {"image", "sheet", dir.file("no-such-folder"), dir.file("sheet.png")},
    };
    for (const auto& args : cases) {
        ProgramResult r = runLumora(args);
        EXPECT_EQ(r.status, 1) << args[1] << " " << args[2];
        EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err;
    }
    // A command line that cannot be understood ends with 2, which keeps it apart from the 1 that
    // unreadable input gives.
    ProgramResult usage = runLumora({"image", "frobnicate"});
    EXPECT_EQ(usage.status, 2);
}

TEST(ImageCommand, PackRefusesAnOversizedPngFromItsHeader) {
    // A 1 x 1 PNG whose header is made to say 20000 x 20000: refused before
    // its pixels (1.6 GB of them) are allocated.
    ScratchDir dir;
    std::string error;
    ASSERT_TRUE(imagefiles::writeRgbaPng(dir.file("big.png"), 1, 1, {1, 2, 3, 4}, &error)) << error;
    const std::string file = readFile(dir.file("big.png"));
    Bytes png(file.begin(), file.end());
    // 33 bytes are the 8-byte signature plus the IHDR chunk: length 4, type 4, data 13, checksum
    // 4. The patches below write up to byte 32, so a shorter file must stop here.
    ASSERT_GT(png.size(), 33u);
    putWord32(png, 16, 20000);  // IHDR width
    putWord32(png, 20, 20000);  // IHDR height
    // Has to follow both size patches, since the checksum covers them: 17 bytes from offset 12 end
    // at 29, where the checksum itself is stored. With a stale one, the file could be refused as
    // corrupt and the size limit would go untested.
    putWord32(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));  // over "IHDR" and its data
    writeBytes(dir.file("big.png"), png);

    ProgramResult r = runLumora({"image", "pack", dir.file("big.png"), dir.file("big.cmp")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lumora image: " + dir.file("big.png") + ": larger than 16384 pixels on a side\n");
}

TEST(ImageCommand, SheetShowsEveryPictureInAFolder) {
    ScratchDir dir;
    std::string error;
    ASSERT_TRUE(imagefiles::writeRgbaPng(dir.file("a.png"), 16, 16, rgbaPattern(16, 16), &error));
    ASSERT_EQ(runLumora({"image", "pack", dir.file("a.png"), dir.file("a.cmp")}).status, 0);
    // The same picture again in the other storage, so one sheet has to read both kinds.
    ASSERT_EQ(runLumora({"image", "pack", "--plain", dir.file("a.png"), dir.file("b.cmp")}).status, 0);
    writeBytes(dir.file("notes.sheet"), Bytes{'[', 'x', ']'});  // not a picture: passed over
    // The sheet goes to a folder of its own, so the folder being listed holds just the inputs.
    ScratchDir out;
    ProgramResult r = runLumora({"image", "sheet", dir.path(), out.file("sheet.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    imagefiles::PngPicture sheet;
    ASSERT_TRUE(imagefiles::readPng(out.file("sheet.png"), &sheet, &error)) << error;
    // Two cells side by side in one row.
    EXPECT_GT(sheet.width, sheet.height);
}

// The starry night's window pictures are one-bit PNGs in containers; the
// sheet shows them beside the SGI ones.
TEST(ImageCommand, SheetShowsContainersHoldingAPng) {
    ScratchDir dir;
    const std::string resources = LUMORA_TEST_BINARY_DIR "/lib/lumora/modules/starrynight/Resources/";
    writeBytes(dir.file("si_a.cmp"), [&] {
        const std::string text = readFile(resources + "si_a.cmp");
        return Bytes(text.begin(), text.end());
    }());
    ASSERT_FALSE(readFile(dir.file("si_a.cmp")).empty());
    writeBytes(dir.file("z.cmp"), container(plainSgi(2, 1, 1, {10, 200})));
    ScratchDir out;
    ProgramResult r = runLumora({"image", "sheet", dir.path(), out.file("sheet.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Status 0 alone would not reveal a complaint about one of the pictures.
    EXPECT_EQ(r.err, "");
    imagefiles::PngPicture sheet;
    std::string error;
    ASSERT_TRUE(imagefiles::readPng(out.file("sheet.png"), &sheet, &error)) << error;
    EXPECT_GT(sheet.width, sheet.height) << "two cells side by side";
}

// The PNG's size from its header, without decoding the pixels.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    // 24 bytes reach just past the height: signature 8, chunk length 4, type 4, width at 16,
    // height at 20. A file that cannot be opened leaves the zeros in place, and the caller's
    // checks for more than 0 then fail.
    unsigned char head[24] = {};
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        if (std::fread(head, 1, sizeof head, f) != sizeof head) head[16] = head[20] = 0;
        std::fclose(f);
    }
    // PNG stores its numbers with the high byte first: 0, 0, 1, 44 is 256 + 44 = 300. Widening
    // each byte before the shift keeps a high byte of 128 or more out of a signed int's sign bit.
    auto word = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    return {word(16), word(20)};
}

TEST(ImageCommand, SheetOfHundredsOfPicturesStaysWithinOneImage) {
    // Four to a row, 450 pictures would need a sheet over 32767 pixels high.
    ScratchDir dir;
    const Bytes picture = container(plainSgi(2, 1, 1, {10, 200}));
    // Counting from 1000 keeps every name the same length, frame1000 to frame1449, so name order
    // and number order agree. At four to a row these make 113 rows, which pass 32767 pixels once a
    // row is 290 high (113 * 290 = 32770).
    for (int i = 0; i < 450; ++i) writeBytes(dir.file("frame" + std::to_string(1000 + i) + ".cmp"), picture);
    ScratchDir out;
    ProgramResult r = runLumora({"image", "sheet", dir.path(), out.file("sheet.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto [width, height] = pngSize(out.file("sheet.png"));
    EXPECT_GT(width, 0u);
    EXPECT_LE(width, 32767u);
    EXPECT_GT(height, 0u);
    EXPECT_LE(height, 32767u);
}

}  // namespace
