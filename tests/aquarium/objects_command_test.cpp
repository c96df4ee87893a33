// SPDX-License-Identifier: MIT
// `lumora objects`: the command-line editor of Fish.pref.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <fstream>

#include "fish_pref.h"
#include "lumora_test.h"

using namespace aquarium;

namespace {

void writePicture(const std::string& path, int width, int height) {
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    gdk_pixbuf_fill(p, 0x20c040ff);
    ASSERT_TRUE(gdk_pixbuf_save(p, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(p);
}

bool exists(const std::string& path) {
    struct stat st {};
    // stat fails for a missing file, which is the answer wanted after a picture has been removed.
    return stat(path.c_str(), &st) == 0;
}

ProgramResult objects(std::vector<std::string> args) {
    // The list is the helper's own copy, so putting the subcommand in front does not alter the
    // arguments a test goes on to use.
    args.insert(args.begin(), "objects");
    return runLumora(args);
}

}  // namespace

TEST(ObjectsCommand, SampleMakesARealTank) {
    ScratchSettings settings;
    const ProgramResult r = objects({"sample"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The file has one fixed size, so an exact match shows that it was written whole.
    EXPECT_EQ(readFile(fishPrefPath()).size(), kFishPrefSize);
    const ProgramResult list = objects({"list"});
    ASSERT_EQ(list.status, 0) << list.err;
    // The newline in the expected text pins the end of the line, so a number with more digits
    // would not match.
    EXPECT_NE(list.out.find("water 0.06 0.34 0.42\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("fog creatures on\nfog pictures on\nfog backdrop on\n"), std::string::npos);
    EXPECT_NE(list.out.find("0 backdrop x=0 y=0 z=-1 size=2.5 sample-sea-floor.png\n"), std::string::npos)
        << list.out;
    int width = 0, height = 0;
    // Only the size is needed here; a null return means the format was not recognised, and then
    // width and height would say nothing.
    ASSERT_NE(gdk_pixbuf_get_file_info((objectsFolder() + "/sample-sea-floor.png").c_str(), &width, &height),
              nullptr);
    // The ratio 4 to 3 is checked by multiplying across, which avoids the rounding of an integer
    // division.
    EXPECT_EQ(width * 3, height * 4);  // the tank's own shape, so it fills the view
}

TEST(ObjectsCommand, AddMoveAndRemoveAPicture) {
    ScratchSettings settings;
    ScratchDir pictures;
    // The name is long on purpose: the stored copy must fit into kObjectPathMaxBytes, which is
    // checked below.
    writePicture(pictures.file("a rather long name for a little picture of a starfish.png"), 40, 30);
    ASSERT_EQ(objects({"water", "0", "0.25", "0.5"}).status, 0);  // made when missing

    const ProgramResult added = objects({"add", pictures.file("a rather long name for a little picture of a starfish.png"),
                                         "--x", "1.5", "--z", "0.5", "--size", "0.25"});
    ASSERT_EQ(added.status, 0) << added.err;
    // rfind with position 0 matches only at the start of the output. Record 4 is the first one
    // open to pictures, and the add names no record itself.
    ASSERT_EQ(added.out.rfind("record 4: obj-", 0), 0u) << added.out;
    // The prefix has 10 characters and the output ends in a newline, so taking 11 from the length
    // leaves just the file name.
    const std::string stored = added.out.substr(std::string("record 4: ").size(), added.out.size() - 11);
    EXPECT_LE(stored.size(), kObjectPathMaxBytes);
    EXPECT_TRUE(exists(objectsFolder() + "/" + stored));

    // The same picture is added without a position or size, so that the list shows the defaults: x
    // 0, y 0, z -1 and size 0.5.
    ASSERT_EQ(objects({"add", pictures.file("a rather long name for a little picture of a starfish.png"),
                       "--record", "20"}).status, 0);
    // Only y and z are named; the list must still show the x of 1.5 and the size of 0.25 given
    // when the picture was added.
    ASSERT_EQ(objects({"set", "4", "y=-1", "z=0"}).status, 0);
    ASSERT_EQ(objects({"fog", "pictures", "on"}).status, 0);
    const ProgramResult list = objects({"list"});
    EXPECT_NE(list.out.find("water 0 0.25 0.5\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("fog pictures on\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("4 picture x=1.5 y=-1 z=0 size=0.25 " + stored + "\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("20 picture x=0 y=0 z=-1 size=0.5 obj-"), std::string::npos) << list.out;

    ASSERT_EQ(objects({"remove", "4"}).status, 0);
    EXPECT_FALSE(exists(objectsFolder() + "/" + stored));  // the copy goes with its record
    // The leading newline ties the number to the start of a line, so that a record such as 14 or
    // 24 could not be taken for 4.
    EXPECT_EQ(objects({"list"}).out.find("\n4 picture"), std::string::npos);
}

TEST(ObjectsCommand, BadInputLeavesTheFileUntouched) {
    ScratchSettings settings;
    ScratchDir pictures;
    writePicture(pictures.file("p.png"), 8, 8);
    std::ofstream(pictures.file("noise.png")) << "not a picture";
    // A valid file has to exist first, so that each failing command has something it could have
    // damaged.
    ASSERT_EQ(objects({"sample"}).status, 0);
    const std::string before = readFile(fishPrefPath());
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 is for a command that is wrong in itself, such as an unknown word or a value out of
    // range; status 1 is for a well-formed one that cannot be carried out. So removing record 40,
    // which does not exist, gives 2, and removing record 7, which is empty, gives 1.
    const Case cases[] = {
        {{"water", "2", "0", "0"}, 2},
        {{"water", "0", "0"}, 2},
        {{"fog", "sky", "on"}, 2},
        {{"fog", "tank", "maybe"}, 2},
        {{"add", pictures.file("p.png"), "--size", "0"}, 2},
        {{"add", pictures.file("p.png"), "--record", "0"}, 2},
        {{"add", pictures.file("p.png"), "--x", "left"}, 2},
        {{"add", pictures.file("p.png"), "--depth", "1"}, 2},
        {{"add", pictures.file("missing.png")}, 1},
        {{"add", pictures.file("noise.png")}, 1},
        {{"backdrop", pictures.file("noise.png")}, 1},
        {{"set", "4", "x=1"}, 1},  // record 4 holds no picture
        {{"set", "2", "x=1"}, 2},
        {{"set", "5", "colour=1"}, 2},
        {{"remove", "40"}, 2},
        {{"remove", "7"}, 1},
        {{"frobnicate"}, 2},
    };
    for (const Case& c : cases) {
        const ProgramResult r = objects(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << ": " << r.err;
        // Each failure is reported in exactly one line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(readFile(fishPrefPath()), before) << c.args[0];
    }

    // A file that is not a Fish.pref is never overwritten.
    std::ofstream(fishPrefPath(), std::ios::trunc) << "short";
    // The command itself is valid, so the status of 1 can only come from the file it would have to
    // change.
    const ProgramResult r = objects({"fog", "tank", "off"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("left as it is"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(fishPrefPath()), "short");
}

TEST(ObjectsCommand, TheTankRendersOverItsBackdrop) {
    ScratchSettings settings;
    ScratchDir out;
    // With no creatures and the classic look, the pixels compared below show only water and
    // backdrop. The fixed seed keeps the runs alike.
    const std::vector<std::string> render = {"aquarium", "--frames", "3", "--size", "160x120", "--seed", "3",
                                             "--set", "Count=0", "--set", "look=0"};
    auto pixel = [&](const std::string& file, int x, int y) {
        GdkPixbuf* p = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
        EXPECT_NE(p, nullptr);
        // An unreadable picture gives an empty list, and for that reason the sizes are asserted
        // below before single channels are read.
        if (!p) return std::vector<int>{};
        const guchar* at = gdk_pixbuf_read_pixels(p) + y * gdk_pixbuf_get_rowstride(p) + x * gdk_pixbuf_get_n_channels(p);
        // The three values are copied out before the unref, after which the pixel memory may be
        // gone.
        std::vector<int> rgb{at[0], at[1], at[2]};
        g_object_unref(p);
        return rgb;
    };
    // Without Fish.pref the classic water is black.
    ASSERT_FALSE(renderedPicture(render, out.file("empty.png")).empty());
    EXPECT_EQ(pixel(out.file("empty.png"), 80, 115), (std::vector<int>{0, 0, 0}));

    ASSERT_EQ(objects({"sample"}).status, 0);
    ASSERT_FALSE(renderedPicture(render, out.file("tank.png")).empty());
    // Row 0 is the top of the picture, so of its 120 rows 5 lies in the water and 115 on the sea
    // floor.
    const std::vector<int> water = pixel(out.file("tank.png"), 80, 5), sand = pixel(out.file("tank.png"), 80, 115);
    ASSERT_EQ(water.size(), 3u);
    ASSERT_EQ(sand.size(), 3u);
    // The colours are compared with each other and not with fixed values, so the test does not
    // depend on exact shades.
    EXPECT_GT(water[2], water[0]);  // blue water above
    EXPECT_GT(sand[0], water[0]);   // warmer sand below
}
