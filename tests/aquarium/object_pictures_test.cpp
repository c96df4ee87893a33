// SPDX-License-Identifier: MIT
// The user's pictures: fitted into the 512 x 512 texture with a transparent
// border, decoded through GdkPixbuf, refused when too large or unreadable.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <fstream>

#include "lumora_test.h"
#include "object_pictures.h"

using namespace aquarium;

namespace {

// Writes a PNG whose upper half is `top` and lower half `bottom` (RGBA).
void writeTwoToned(const std::string& path, int width, int height, bool alpha, const uint8_t top[4],
                   const uint8_t bottom[4]) {
    // Without alpha the buffer has three channels, and the copy below then takes only the first
    // three bytes of the colour.
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, width, height);
    // A row may be padded at its end, so rows are stepped by the stride and not by width times
    // channels.
    const int channels = gdk_pixbuf_get_n_channels(p), stride = gdk_pixbuf_get_rowstride(p);
    guchar* pixels = gdk_pixbuf_get_pixels(p);
    for (int y = 0; y < height; ++y) {
        // The halves meet at height / 2: with 256 rows, 0 to 127 get the top colour and 128 to 255
        // the bottom one.
        const uint8_t* c = y < height / 2 ? top : bottom;
        for (int x = 0; x < width; ++x) std::copy(c, c + channels, pixels + y * stride + x * channels);
    }
    ASSERT_TRUE(gdk_pixbuf_save(p, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(p);
}

const uint8_t* texel(const ObjectPicture& picture, int row, int column) {
    // The texture is stored row by row with four bytes a texel, so the first texel of row 192 lies
    // at byte 192 * 512 * 4 = 393216. The caller must have a decoded picture, since an empty rgba
    // has nothing to point into.
    return &picture.rgba[(static_cast<std::size_t>(row) * kObjectTextureSide + column) * 4];
}

}  // namespace

TEST(ObjectPictures, FitKeepsTheAspectAndCentres) {
    struct Case {
        int w, h;
        PictureFit fit;
    };
    // The longer side becomes 512 and the other follows, rounded down; half of what is left over,
    // also rounded down, is the offset. For 100 x 30 the height is 30 * 512 / 100 = 153.6, so 153,
    // and the row offset is (512 - 153) / 2 = 179.
    const Case cases[] = {
        {1024, 256, {512, 128, 192, 0}},
        {256, 1024, {128, 512, 0, 192}},
        {300, 300, {512, 512, 0, 0}},
        {100, 30, {512, 153, 179, 0}},
        {640, 480, {512, 384, 64, 0}},
    };
    for (const Case& c : cases) {
        const PictureFit f = fitPicture(c.w, c.h);
        EXPECT_EQ(f.width, c.fit.width) << c.w << " x " << c.h;
        EXPECT_EQ(f.height, c.fit.height) << c.w << " x " << c.h;
        EXPECT_EQ(f.rowOffset, c.fit.rowOffset) << c.w << " x " << c.h;
        EXPECT_EQ(f.columnOffset, c.fit.columnOffset) << c.w << " x " << c.h;
    }
}

TEST(ObjectPictures, AWidePictureFillsRows192To319) {
    ScratchDir dir;
    // The blue half is half transparent, which shows that the file's own alpha reaches the
    // texture.
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 128};
    writeTwoToned(dir.file("wide.png"), 1024, 256, true, red, blue);
    ObjectPicture picture;
    std::string why;
    ASSERT_TRUE(decodeObjectPicture(dir.file("wide.png"), &picture, &why)) << why;
    EXPECT_EQ(picture.naturalWidth, 1024);
    EXPECT_EQ(picture.naturalHeight, 256);
    // The size is asserted first because texel indexes into the buffer without a check.
    ASSERT_EQ(picture.rgba.size(), 512u * 512u * 4u);
    // The two ends and the middle are sampled: a wide picture must span all columns. Its 128 rows
    // start at 192, so 319 is the last and 320 is border again.
    for (int column : {0, 255, 511}) {
        EXPECT_EQ(texel(picture, 191, column)[3], 0) << column;    // border above
        EXPECT_EQ(texel(picture, 192, column)[0], 255) << column;  // the picture's top row
        EXPECT_EQ(texel(picture, 192, column)[3], 255) << column;
        EXPECT_EQ(texel(picture, 319, column)[2], 255) << column;  // its bottom row, own alpha
        EXPECT_EQ(texel(picture, 319, column)[3], 128) << column;
        EXPECT_EQ(texel(picture, 320, column)[3], 0) << column;    // border below
    }
}

TEST(ObjectPictures, ATallPictureWithoutAlphaFillsColumns192To319) {
    ScratchDir dir;
    // The zero alphas are never written, since this file has no alpha channel; the decoder has to
    // supply 255 itself.
    const uint8_t green[4] = {0, 200, 0, 0}, white[4] = {255, 255, 255, 0};
    writeTwoToned(dir.file("tall.png"), 64, 256, false, green, white);
    ObjectPicture picture;
    std::string why;
    ASSERT_TRUE(decodeObjectPicture(dir.file("tall.png"), &picture, &why)) << why;
    // 64 x 256 fits as 128 x 512, scaled up; opaque where there is picture.
    EXPECT_EQ(texel(picture, 0, 191)[3], 0);
    EXPECT_EQ(texel(picture, 0, 192)[1], 200);
    EXPECT_EQ(texel(picture, 0, 192)[3], 255);
    EXPECT_EQ(texel(picture, 511, 319)[0], 255);
    EXPECT_EQ(texel(picture, 511, 319)[3], 255);
    EXPECT_EQ(texel(picture, 511, 320)[3], 0);
}

TEST(ObjectPictures, RefusesWhatItCannotShow) {
    ScratchDir dir;
    const uint8_t grey[4] = {9, 9, 9, 255};
    // One pixel more than the largest side allowed, 16384, and only 16 rows, so the file is
    // refused for its width while staying small.
    writeTwoToned(dir.file("huge.png"), 16385, 16, true, grey, grey);
    std::ofstream(dir.file("noise.png")) << "this is not a picture";
    struct Case {
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {dir.file("huge.png"), "16384"},
        {dir.file("noise.png"), "not a picture"},
        {dir.file("missing.png"), "missing.png"},
    };
    // The picture and the reason are new in each round, so neither can carry over from the case
    // before.
    for (const Case& c : cases) {
        ObjectPicture picture;
        std::string why;
        EXPECT_FALSE(decodeObjectPicture(c.file, &picture, &why)) << c.file;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // A refusal must leave no pixels behind, not even a cleared buffer.
        EXPECT_TRUE(picture.rgba.empty());
    }
}

namespace {

// A PNG of w x h whose columns alternate opaque red and fully transparent
// blue, written by libpng, interlaced or not.
void writeStripes(const std::string& path, int w, int h, bool interlaced) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 4);
    for (int x = 0; x < w; ++x) {
        const png_byte red[4] = {255, 0, 0, 255}, clearBlue[4] = {0, 0, 255, 0};
        // Even columns are red and odd ones clear blue. The blue is invisible but still stored, so
        // a careless average would pick it up.
        std::copy(x % 2 ? clearBlue : red, (x % 2 ? clearBlue : red) + 4, &row[static_cast<std::size_t>(x) * 4]);
    }
    // All row pointers lead to the same buffer, as the stripes run from top to bottom and every
    // row is alike.
    std::vector<png_bytep> rows(static_cast<std::size_t>(h), row.data());
    // This call writes all the Adam7 passes itself, so the plain and the interlaced file need no
    // separate code here.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

}  // namespace

TEST(ObjectPictures, ALargePictureIsAveragedDownWeightedByAlpha) {
    ScratchDir dir;
    // The two forms hold the same pixels and must give the same result, although an interlaced
    // file delivers its rows in several passes.
    for (bool interlaced : {false, true}) {
        const std::string file = dir.file(interlaced ? "adam7.png" : "plain.png");
        writeStripes(file, 2048, 512, interlaced);
        ObjectPicture picture;
        std::string why;
        ASSERT_TRUE(decodeObjectPicture(file, &picture, &why)) << why;
        // 2048 x 512 fits as 512 x 128 from row 192: four columns to a pixel,
        // two of them transparent, whose blue must not bleed into the red.
        const uint8_t* p = texel(picture, 256, 100);
        // Each texel covers two red and two clear columns. Weighted by alpha, the colour is pure
        // red with no blue, while the alpha is (255 + 0 + 255 + 0) / 4 = 127.5, hence the
        // tolerance of 1. An unweighted mean would give about 127 for both red and blue.
        EXPECT_EQ(p[0], 255) << (interlaced ? "interlaced" : "plain");
        EXPECT_EQ(p[2], 0) << (interlaced ? "interlaced" : "plain");
        EXPECT_NEAR(p[3], 128, 1) << (interlaced ? "interlaced" : "plain");
        EXPECT_EQ(texel(picture, 191, 100)[3], 0);
    }
}
