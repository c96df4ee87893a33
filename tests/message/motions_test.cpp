// SPDX-License-Identifier: MIT
// The five motions: painter's order, the stream's trail, the snake's track,
// the cloud's beat, the spiral's turns and the tiles' grid.
#include <cstring>

#include <lumora/clock.h>

#include "message_fixture.h"
#include "motions.h"

using namespace message;

TEST(PaintersOrder, FarthestFirstAndEqualDepthsInReverseIndexOrder) {
    struct Case {
        std::vector<float> z;
        std::vector<int> order;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f, 0.0f}, {3, 2, 1, 0}},
        {{0.5f, -0.2f, 0.5f, -0.9f}, {3, 1, 2, 0}},
        {{-1.0f, 0.0f, 1.0f}, {0, 1, 2}},
        {{0.3f}, {0}},
    };
    for (const Case& c : cases) {
        std::vector<MesChar> pt(c.z.size());
        for (size_t k = 0; k < c.z.size(); ++k) pt[k].z = c.z[k];
        std::vector<int> order(c.z.size());
        paintersOrder(pt.data(), static_cast<int>(pt.size()), order.data());
        EXPECT_EQ(order, c.order) << testing::PrintToString(c.z);
    }
}

// Characters enter the trail one every three frames, each swinging towards the
// viewer from 50 places away; after the last come six empty places, then the
// message again in a new pass.
TEST_F(MessageTest, StreamSendsACharacterEveryThirdFrameThenSixEmptyPlaces) {
    start("ab", 1);  // the first frame has drawn and taken the first half step
    EXPECT_FLOAT_EQ(type1::zz, 0.5f);
    const int firstVariant = type1::type;
    std::vector<int> entering = {type1::content[0].charIndex};
    for (int shift = 0; shift < 9; ++shift) {
        runFrames(3);
        entering.push_back(type1::content[0].charIndex);
    }
    EXPECT_EQ(entering, (std::vector<int>{0, 1, -1, -1, -1, -1, -1, -1, 0, 1}));
    // Nine shifts on, character 0 of the first pass is nine places nearer.
    EXPECT_EQ(type1::content[9].charIndex, 0);
    EXPECT_EQ(type1::content[9].variant, firstVariant);
}

TEST_F(MessageTest, SnakeCharactersFollowTheHeadOneFrameLater) {
    start("snake", 2);
    MesChar head = type2::pt[0];
    MesChar second = type2::pt[1];
    runFrames(1);
    EXPECT_EQ(std::memcmp(&type2::pt[1], &head, sizeof head), 0);
    EXPECT_EQ(std::memcmp(&type2::pt[2], &second, sizeof second), 0);
    for (int frame = 0; frame < 300; ++frame) {
        runFrames(1);
        // A bounce sends the head back within a step of the box.
        EXPECT_LE(std::abs(type2::pt[0].x), 1.31f);
        EXPECT_LE(std::abs(type2::pt[0].angleZ), 360.0f);
    }
}

// At the default ten frames a second: the cloud glides for exactly 10 frames
// onto its targets, tilts 3 frames of 5 degrees, rests, and the beat repeats
// every five seconds of the clock.
TEST_F(MessageTest, CloudGlidesTiltsAndRestsOnTheClock) {
    useSimulatedClock(1000.0);
    start("cloud", 3);
    EXPECT_EQ(type3::mode, 0);
    auto stepSecond = [&] {
        for (int k = 0; k < 10; ++k) {
            advanceSimulatedClock(0.1);
            runFrames(1);
        }
    };
    // The clock passes its mark: a glide starts.
    int framesToGlide = 0;
    while (type3::mode == 0 && framesToGlide < 30) {
        advanceSimulatedClock(0.1);
        runFrames(1);
        ++framesToGlide;
    }
    ASSERT_EQ(type3::mode, 1);
    float startX = type3::pt[0].x, velX = type3::pt[0].velX;
    stepSecond();
    EXPECT_EQ(type3::count, 10);
    EXPECT_NEAR(type3::pt[0].x, startX + 10 * velX, 1e-5f);
    float restedX = type3::pt[0].x;
    while (type3::mode == 1) stepSecond();
    EXPECT_FLOAT_EQ(type3::pt[0].x, restedX) << "after 10 frames the glide waits for the clock";
    ASSERT_EQ(type3::mode, 2);
    stepSecond();
    EXPECT_EQ(type3::count, 3);
    EXPECT_FLOAT_EQ(std::abs(type3::pt[0].angleZ), 15.0f);
    useWallClock();
}

TEST_F(MessageTest, SpiralWithOneCharacterTurnsWhenTheHeadPassesTheBottom) {
    start("@", 4);
    int frames = 1;
    while (type4::mode == 0 && frames < 500) {
        runFrames(1);
        ++frames;
    }
    // From 1.75 down past -1.5 at 1/36 a frame.
    EXPECT_NEAR(frames, 118, 1);
    EXPECT_EQ(type4::reset, 1);
    runFrames(1);
    EXPECT_EQ(type4::reset, 0);
    EXPECT_NEAR(type4::pt[0].x, 1.75f - 1.0f / 36.0f, 1e-6f);
}

TEST_F(MessageTest, TilesStandInTheSmallestGridThatHoldsTheMessage) {
    struct Case {
        int characters, columns, rows;
    } cases[] = {{1, 1, 1}, {10, 4, 3}, {16, 4, 4}, {17, 5, 4}, {200, 15, 14}};
    start("x", 5);
    for (const Case& c : cases) {
        firstRun = 1;
        Draw_Type5_Main(std::string(static_cast<size_t>(c.characters), 'x'));
        EXPECT_EQ(type5::xx, c.columns) << c.characters;
        EXPECT_EQ(type5::yy, c.rows) << c.characters;
        EXPECT_FLOAT_EQ(type5::sizeX, 2.0f / static_cast<float>(c.columns));
    }
    // One character is a single tile at the centre; ten fill three rows from the top left.
    firstRun = 1;
    Draw_Type5_Main("x");
    EXPECT_FLOAT_EQ(type5::pt[0].x, 0.0f);
    EXPECT_FLOAT_EQ(type5::pt[0].y, 0.0f);
    firstRun = 1;
    Draw_Type5_Main(std::string(10, 'x'));
    EXPECT_FLOAT_EQ(type5::pt[0].x, -0.75f);
    EXPECT_FLOAT_EQ(type5::pt[0].y, 1.0f - 2.0f / 3.0f + 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(type5::pt[9].x, -0.25f);
    EXPECT_FLOAT_EQ(type5::pt[9].y, 1.0f - 2.0f + 1.0f / 3.0f);
}

// With no characters the spiral and the tiles have no head, no last character
// and no tile to pick: they draw nothing and leave their tables alone.
TEST_F(MessageTest, EmptyMessageDrawsNothingAndChangesNoTable) {
    start("abc", 4);
    for (float type : {4.0f, 5.0f}) {
        gType = type;
        gMessage.clear();
        firstRun = 1;
        MesChar before4[kMaxCharacters], before5[kMaxCharacters];
        std::memcpy(before4, type4::pt, sizeof before4);
        std::memcpy(before5, type5::pt, sizeof before5);
        runFrames(120);
        EXPECT_EQ(std::memcmp(before4, type4::pt, sizeof before4), 0) << type;
        EXPECT_EQ(std::memcmp(before5, type5::pt, sizeof before5), 0) << type;
        std::vector<uint8_t> pixels = view.glView()->readPixels();
        int lit = 0;
        for (size_t k = 0; k < pixels.size(); k += 4) lit += pixels[k] || pixels[k + 1] || pixels[k + 2];
        EXPECT_EQ(lit, 0) << type;
    }
}

TEST_F(MessageTest, TypeOutsideTheFiveMotionsLeavesABlackPicture) {
    for (float type : {-1.0f, 6.0f, 99.0f}) {
        start("visible", type);
        runFrames(5);
        std::vector<uint8_t> pixels = view.glView()->readPixels();
        int lit = 0;
        for (size_t k = 0; k < pixels.size(); k += 4) lit += pixels[k] || pixels[k + 1] || pixels[k + 2];
        EXPECT_EQ(lit, 0) << type;
    }
}
