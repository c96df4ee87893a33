// SPDX-License-Identifier: MIT
// SGI files written by other programs read as those programs read them.
#include <gtest/gtest.h>

#include "image_fixtures.h"
#include "lumora_test.h"
#include "imagefiles/picture_file.h"
#include "imagefiles/png_io.h"

using namespace image_test;

namespace {

// An RGBA picture with flat areas (runs), gradients and partial transparency;
// it is not symmetric top to bottom, so a picture read upside down differs.
Bytes sourcePixels(int width, int height) {
    Bytes rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At width 37 the flat part is columns 0 to 11, where red and blue stay constant along
            // the row and give run-length writers something to pack. The other factors are chosen
            // to fit a byte at 37 x 23: 36 * 7 = 252, 22 * 11 = 242 and 40 + 36 * 5 = 220. Only
            // the x * y product needs wrapping.
            const bool flat = x < width / 3;
            rgba.push_back(static_cast<uint8_t>(flat ? 200 : x * 7));
            rgba.push_back(static_cast<uint8_t>(y * 11));
            rgba.push_back(static_cast<uint8_t>(flat ? 30 : (x * y) % 256));
            rgba.push_back(static_cast<uint8_t>(y < 3 ? 255 : 40 + x * 5));
        }
    return rgba;
}

Bytes toRgba(const imagefiles::PngPicture& p) {
    Bytes rgba;
    // Samples are interleaved, so one step of p.channels is one pixel. Grey is repeated into three
    // colours and a missing alpha becomes 255, which is the same expansion the reader applies, so
    // both sides can be compared byte for byte.
    for (size_t i = 0; i < p.samples.size(); i += p.channels) {
        const uint8_t* s = &p.samples[i];
        switch (p.channels) {
        case 1: rgba.insert(rgba.end(), {s[0], s[0], s[0], 255}); break;
        case 2: rgba.insert(rgba.end(), {s[0], s[0], s[0], s[1]}); break;
        case 3: rgba.insert(rgba.end(), {s[0], s[1], s[2], 255}); break;
        default: rgba.insert(rgba.end(), {s[0], s[1], s[2], s[3]}); break;
        }
    }
    return rgba;
}

// One way of making an SGI file, together with what that file must turn out to contain. The steps
// talk through fixed file names in dir, so write has to succeed before readBack has an out.sgi to
// read.
struct Producer {
    const char* name;
    int channels;  // what the program stores
    bool runLength;
    // Writes dir/out.sgi from dir/src.png (and intermediate files); true on success.
    bool (*write)(const ScratchDir& dir);
    // Reads dir/out.sgi back the program's own way into dir/back.png.
    bool (*readBack)(const ScratchDir& dir);
};

bool magickWrite(const ScratchDir& dir, const char* type, const char* compression) {
    // The type sets the number of channels and the compression sets the storage, matching what the
    // table entry claims. Depth 8 keeps one byte per sample, which the test checks as well.
    return runProgram({"convert", dir.file("src.png"), "-type", type, "-depth", "8", "-compress", compression,
                       dir.file("out.sgi")}) == 0;
}
bool magickReadBack(const ScratchDir& dir) {
    return runProgram({"convert", dir.file("out.sgi"), "-depth", "8", dir.file("back.png")}) == 0;
}

bool netpbmWrite(const ScratchDir& dir, bool grey, const char* storage) {
    // Mixing against black flattens the transparency, so these files hold one or three channels
    // and no alpha. The tool writes to standard output, which is why the picture is collected
    // through the redirect.
    if (runProgram({"pngtopnm", "-mix", "-background", "black", dir.file("src.png")}, dir.file("src.ppm")) != 0)
        return false;
    std::string pnm = dir.file("src.ppm");
    if (grey) {
        if (runProgram({"ppmtopgm", pnm}, dir.file("src.pgm")) != 0) return false;
        pnm = dir.file("src.pgm");
    }
    return runProgram({"pnmtosgi", storage, pnm}, dir.file("out.sgi")) == 0;
}
bool netpbmReadBack(const ScratchDir& dir) {
    // The second command reads the file the first one leaves, so it runs only after the first has
    // succeeded.
    return runProgram({"sgitopnm", dir.file("out.sgi")}, dir.file("back.pnm")) == 0 &&
           runProgram({"pnmtopng", dir.file("back.pnm")}, dir.file("back.png")) == 0;
}

// The first word of a name decides which tools the test looks for, and the whole name becomes part
// of the test's name, so names must be unique.
const Producer kProducers[] = {
    {"magick grey plain", 1, false, [](const ScratchDir& d) { return magickWrite(d, "Grayscale", "None"); }, magickReadBack},
    {"magick grey rle", 1, true, [](const ScratchDir& d) { return magickWrite(d, "Grayscale", "RLE"); }, magickReadBack},
    {"magick rgb plain", 3, false, [](const ScratchDir& d) { return magickWrite(d, "TrueColor", "None"); }, magickReadBack},
    {"magick rgb rle", 3, true, [](const ScratchDir& d) { return magickWrite(d, "TrueColor", "RLE"); }, magickReadBack},
    {"magick rgba plain", 4, false, [](const ScratchDir& d) { return magickWrite(d, "TrueColorAlpha", "None"); }, magickReadBack},
    {"magick rgba rle", 4, true, [](const ScratchDir& d) { return magickWrite(d, "TrueColorAlpha", "RLE"); }, magickReadBack},
    {"netpbm grey plain", 1, false, [](const ScratchDir& d) { return netpbmWrite(d, true, "-verbatim"); }, netpbmReadBack},
    {"netpbm grey rle", 1, true, [](const ScratchDir& d) { return netpbmWrite(d, true, "-rle"); }, netpbmReadBack},
    {"netpbm rgb plain", 3, false, [](const ScratchDir& d) { return netpbmWrite(d, false, "-verbatim"); }, netpbmReadBack},
    {"netpbm rgb rle", 3, true, [](const ScratchDir& d) { return netpbmWrite(d, false, "-rle"); }, netpbmReadBack},
};

class ForeignSgiTest : public ::testing::TestWithParam<Producer> {};

TEST_P(ForeignSgiTest, ReadsTheSamePixelsAsTheProgramThatWroteIt) {
    const Producer& producer = GetParam();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    const bool magick = std::string(producer.name).rfind("magick", 0) == 0;
    for (const char* tool : magick ? std::vector<const char*>{"convert"}
                                   : std::vector<const char*>{"pngtopnm", "pnmtosgi", "sgitopnm", "pnmtopng"})
        if (!haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";

    ScratchDir dir;
    std::string error;
    // The sides differ, so a reader that swapped width and height would be caught by the size
    // checks.
    ASSERT_TRUE(imagefiles::writeRgbaPng(dir.file("src.png"), 37, 23, sourcePixels(37, 23), &error)) << error;
    ASSERT_TRUE(producer.write(dir)) << producer.name;
    ASSERT_TRUE(producer.readBack(dir)) << producer.name;

    imagefiles::PictureInfo info;
    Bytes ours;
    ASSERT_TRUE(imagefiles::readPictureUpright(dir.file("out.sgi"), &info, &ours));
    EXPECT_EQ(info.kind, imagefiles::PictureFileKind::PlainSgi);
    EXPECT_EQ(info.channels, producer.channels);
    // These checks confirm that the program really wrote the channel count and storage under test;
    // without them a tool that fell back to plain rows would leave the run-length path untried.
    EXPECT_EQ(info.runLength, producer.runLength);
    EXPECT_EQ(info.bytesPerSample, 1);

    imagefiles::PngPicture theirs;
    ASSERT_TRUE(imagefiles::readPng(dir.file("back.png"), &theirs, &error)) << error;
    ASSERT_EQ(theirs.width, 37);
    ASSERT_EQ(theirs.height, 23);
    // The comparison is with the program's own reading, not with sourcePixels, because a producer
    // may have dropped alpha or turned the picture grey before storing it.
    EXPECT_EQ(ours, toRgba(theirs));
}

INSTANTIATE_TEST_SUITE_P(Programs, ForeignSgiTest, ::testing::ValuesIn(kProducers), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "magick rgb rle" becomes
    // "magick_rgb_rle".
    std::string name = info.param.name;
    for (char& c : name) c = c == ' ' ? '_' : c;
    return name;
});

}  // namespace
