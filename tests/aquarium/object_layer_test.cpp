// SPDX-License-Identifier: MIT
// The user's pictures in the tank: which pass draws them, in what order,
// and loading them from Fish.pref, the backdrop placed by its shape.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "fish_scene.h"
#include "lumora/defaults.h"
#include "fish_view_fixture.h"
#include "object_layer.h"
#include "object_picture_loader.h"
#include "texture_cache.h"

using namespace aquarium;

namespace {

void writePicture(const std::string& path, int width, int height) {
    // The fill is RGBA, so 0xff8000ff is opaque orange, 255, 128, 0. The fog test further down
    // compares pixels with exactly these values.
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    gdk_pixbuf_fill(p, 0xff8000ff);
    ASSERT_TRUE(gdk_pixbuf_save(p, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(p);
}

// Fields not set here keep the defaults of ObjectRecord, and the record is always marked in use,
// whatever its file name.
ObjectRecord picture(const std::string& file, float z, float size = 0.5f) {
    ObjectRecord r;
    r.inUse = 1;
    r.z = z;
    r.size = size;
    r.file = file;
    return r;
}

void writePref(const FishPref& pref) {
    // ASSERT needs a function returning void, and a failure leaves only this helper, not the test
    // that called it.
    std::string error;
    ASSERT_TRUE(writeFishPref(fishPrefPath(), pref, &error)) << error;
}

}  // namespace

TEST(ObjectLayer, PassesByDepth) {
    struct Case {
        int record;
        float z;
        bool pass0, pass1;
    };
    // A picture behind the middle belongs to pass 0, one at 0 to pass 1, and one in front is drawn
    // in both. Record 2 at 0 stays in pass 0 because it is a backdrop record, where record 5 at
    // the same depth moves to pass 1. Negative zero counts as zero.
    const Case cases[] = {
        {5, -2.0f, true, false}, {5, 0.0f, false, true}, {5, 0.5f, true, true},
        {0, -1.0f, true, false}, {2, 0.0f, true, false}, {31, -0.0f, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawnInPass(c.record, c.z, 0), c.pass0) << c.record << " at " << c.z;
        EXPECT_EQ(drawnInPass(c.record, c.z, 1), c.pass1) << c.record << " at " << c.z;
    }
}

TEST(ObjectLayer, BackdropRecordsFirstThenPicturesFarthestFirst) {
    // savedata is global, so it is cleared here and again at the end, to keep records from leaking
    // between tests.
    savedata = FishPref{};
    // At depth 3 this record would sort to the far end from its place if depth counted for it; it
    // must still come first.
    savedata.setRecord(0, picture("b.png", 3.0f));
    savedata.setRecord(4, picture("a.png", 0.0f));
    savedata.setRecord(6, picture("c.png", -2.0f));
    savedata.setRecord(9, picture("d.png", 0.0f));
    savedata.setRecord(12, picture("e.png", -2.0f));
    const std::array<int, 32> order = objectDrawOrder();
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[3], 3);
    // Unused records have z 0 too; among equal depths the sort leaves an
    // order of its own, which only matters for records in use.
    std::vector<int> used;
    for (int index : order) {
        if (savedata.record(index).inUse) used.push_back(index);
    }
    // After backdrop record 0 come the two at -2, then the two at 0, with the lower record number
    // first within each pair.
    EXPECT_EQ(used, (std::vector<int>{0, 6, 12, 4, 9}));
    savedata = FishPref{};
}

TEST_F(FishViewTest, LoadsThePicturesOfFishPrefAtSetUp) {
    headlessClock();
    const std::string folder = objectsFolder();
    ASSERT_EQ(g_mkdir_with_parents(folder.c_str(), 0755), 0);
    // The two shapes give the two backdrop sizes: 4 to 1 leads to 2.5, and a square to 2.0.
    writePicture(folder + "/wide.png", 1024, 256);
    writePicture(folder + "/square.png", 64, 64);
    FishPref pref;
    pref.setWaterColour(0.0f, 0.5f, 1.0f);
    pref.setRecord(0, picture("wide.png", 4.0f, 9.0f));  // placed by its shape, not as stored
    // The record is stored in use, so that the check for inUse 0 after the first frame shows that
    // loading cleared it.
    pref.setRecord(2, picture("", 0.0f));                 // records 1-3 go with the backdrop
    pref.setRecord(5, picture("square.png", 0.5f));
    pref.setRecord(7, picture("missing.png", -1.0f));
    writePref(pref);

    open(640, 480);
    frames(1);
    // This is the green part of the water colour written above, so the colour has reached the fog.
    EXPECT_EQ(fogColor[1], 0.5f);
    const ObjectRecord backdrop = savedata.record(0);
    EXPECT_EQ(backdrop.size, 2.5f);
    EXPECT_EQ(backdrop.x, 0.0f);
    EXPECT_EQ(backdrop.z, -1.0f);
    EXPECT_EQ(savedata.record(2).inUse, 0);
    EXPECT_TRUE(objectPictureLoaded(0));
    EXPECT_TRUE(objectPictureLoaded(5));
    EXPECT_FALSE(objectPictureLoaded(7));
    // The count is asserted before log[0] is read, and it also shows that the two readable
    // pictures logged nothing.
    ASSERT_EQ(log.size(), 1u) << testing::PrintToString(log);
    EXPECT_NE(log[0].find("missing.png"), std::string::npos) << log[0];

    // The texture holds the fitted picture: 512 x 512.
    GLint width = 0;
    // Backdrop record 0 uses the first object slot. Its source is 1024 wide, so a width of 512
    // shows the fitted picture was uploaded and not the file's own pixels.
    glBindTexture(GL_TEXTURE_2D, fish_texture[kObjectTextureBase]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 512);

    // A square backdrop is 2.0; a refused file keeps what was read before.
    pref.setRecord(0, picture("square.png", 0.0f));
    writePref(pref);
    // The size does not change, yet setting it makes the next frame read Fish.pref again, and the
    // test relies on this for each new version of the file.
    view->setFrameSize({640, 480});
    frames(1);
    EXPECT_EQ(savedata.record(0).size, 2.0f);
    std::ofstream(fishPrefPath(), std::ios::trunc) << "short";
    // Each reading reports missing.png once more, so the earlier lines must go before the two of
    // the next reading are counted.
    log.clear();
    view->setFrameSize({640, 480});
    frames(1);
    EXPECT_EQ(savedata.record(0).size, 2.0f);
    EXPECT_TRUE(objectPictureLoaded(0));
    // One line for the refused file; the kept records load as before.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("Fish.pref not read"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("missing.png"), std::string::npos) << log[1];
}

TEST_F(FishViewTest, PicturesShowBehindAndInFrontWithTheirFog) {
    headlessClock();
    const std::string folder = objectsFolder();
    ASSERT_EQ(g_mkdir_with_parents(folder.c_str(), 0755), 0);
    writePicture(folder + "/square.png", 32, 32);
    FishPref pref;
    pref.setWaterColour(0.0f, 0.0f, 1.0f);
    pref.setRecord(4, picture("square.png", 0.0f, 1.0f));  // in the middle of the view
    writePref(pref);
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Fish");
    store->setFloat(0, "Screen");
    store->setFloat(0, "Count");  // an empty tank: nothing swims in front
    open(200, 150).setLook(Look::Classic);
    frames(1);
    auto centre = [&] {
        const std::vector<uint8_t> pixels = view->glView()->readPixels();
        // Row 75, column 100 is the middle of a 200 x 150 view; at four bytes a pixel that is byte
        // (75 * 200 + 100) * 4 = 60400.
        const std::size_t at = (static_cast<std::size_t>(75) * 200 + 100) * 4;
        return std::vector<int>{pixels[at], pixels[at + 1], pixels[at + 2]};
    };
    EXPECT_EQ(centre(), (std::vector<int>{255, 128, 0}));  // unfogged: its own colour
    const std::vector<uint8_t> corner = view->glView()->readPixels();
    EXPECT_EQ(corner[2], 255);  // the water colour around it

    // Fogged, at z 0 it keeps (10 - 2) / 13.2 of its colour.
    pref.setFog(FogSwitch::Tank, 1);
    pref.setFog(FogSwitch::Pictures, 1);
    writePref(pref);
    view->setFrameSize({200, 150});
    frames(1);
    const std::vector<int> fogged = centre();
    // The water has no red and the picture no blue, so each channel shows one side of the blend:
    // red is 255 * 8 / 13.2, about 155, and blue the remaining share of 255, about 100.
    EXPECT_NEAR(fogged[0], 255 * 8 / 13.2, 2);
    EXPECT_NEAR(fogged[2], 255 * (1 - 8 / 13.2), 2);
}

TEST(ObjectLayer, AFileSeveralRecordsNameIsDecodedOnce) {
    ScratchSettings settings;
    FishPref pref;
    for (int i = kFirstPictureRecord; i < kObjectRecordCount; ++i) pref.setRecord(i, picture("one.png", -1.0f));
    pref.setRecord(0, picture("one.png", -1.0f));
    pref.setRecord(9, picture("other.png", -1.0f));
    // The name climbs out of the objects folder, so the record goes to the unusable list and gets
    // no job. Together with record 9 it is taken out of the 28 picture records, leaving 26, and
    // the backdrop makes 27.
    pref.setRecord(12, picture("../outside.png", -1.0f));
    std::vector<std::string> unusable;
    const std::vector<PictureJob> jobs = pictureJobs(pref, &unusable);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].path, objectsFolder() + "/one.png");
    EXPECT_EQ(jobs[0].records.size(), 27u);  // 0 and 4-31 but for 9 and 12
    // The backdrop was set last but leads the list, so the records follow their numbers and not
    // the order in which they were set.
    EXPECT_EQ(jobs[0].records.front(), 0);
    EXPECT_EQ(jobs[1].records, std::vector<int>{9});
    ASSERT_EQ(unusable.size(), 1u);
    EXPECT_NE(unusable[0].find("object picture 12"), std::string::npos) << unusable[0];
}

TEST_F(FishViewTest, InAWindowThePicturesComeOffTheMainThreadAndShowOnALaterFrame) {
    const std::string folder = objectsFolder();
    ASSERT_EQ(g_mkdir_with_parents(folder.c_str(), 0755), 0);
    writePicture(folder + "/shared.png", 600, 300);
    FishPref pref;
    for (int i = kFirstPictureRecord; i < kObjectRecordCount; ++i) pref.setRecord(i, picture("shared.png", -1.0f));
    pref.setRecord(0, picture("shared.png", -1.0f));
    writePref(pref);

    // Unlike the tests above, this one does not call headlessClock, and so the pictures may arrive
    // some frames after the view opens.
    open(640, 480);
    // The frames go on while the pictures are decoded; each record naming
    // the file shows it once it is ready.
    for (int frame = 0; frame < 2000 && !objectPictureLoaded(kObjectRecordCount - 1); ++frame) {
        // The wait ends when the last record has its picture. The 2000 rounds of 5 milliseconds
        // bound the sleeping to about ten seconds, so a decoder that never delivers makes the
        // checks below fail instead of hanging the run.
        frames(1);
        if (!objectPictureLoaded(kObjectRecordCount - 1)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = kFirstPictureRecord; i < kObjectRecordCount; ++i) EXPECT_TRUE(objectPictureLoaded(i)) << i;
    EXPECT_TRUE(objectPictureLoaded(0));
    // The file is 600 x 300, a wide picture, so the stored size of 0.5 has been replaced by 2.5.
    EXPECT_EQ(savedata.record(0).size, 2.5f) << "the backdrop is placed by its shape when it shows";
    EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
}

TEST(PictureDecoder, StoppingCancelsWhatIsLeftAndHandsOutNothingMore) {
    ScratchDir dir;
    // Twenty jobs of a 2000 x 2000 picture are meant to outlast the call to stop, which follows
    // start directly.
    writePicture(dir.file("p.png"), 2000, 2000);
    std::vector<PictureJob> jobs;
    for (int i = 0; i < 20; ++i) jobs.push_back({dir.file("p.png"), {4 + i}});
    PictureDecoder decoder;
    decoder.start(jobs, true);
    decoder.stop();
    // Pictures that were finished before the stop are dropped as well, so the list is empty
    // however far the decoding got.
    EXPECT_TRUE(decoder.takeDecoded().empty());

    // The same decoder is started again after a stop, and the result can be taken at once because
    // nothing runs in the background.
    decoder.start({{dir.file("p.png"), {4, 5}}}, false);  // a headless run: done on return
    const std::vector<DecodedPicture> done = decoder.takeDecoded();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].ok) << done[0].why;
    EXPECT_EQ(done[0].job.records, (std::vector<int>{4, 5}));
}
