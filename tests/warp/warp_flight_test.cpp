// SPDX-License-Identifier: MIT
// The flight: placing, the eye and roll modes, the hourly UFO and the picture.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <lumora/log.h>

#include "warp_fixture.h"
#include "warp_flight.h"
#include "warp_settings.h"

using namespace warp;

namespace {

// The angle (degrees) at which the world's up direction shows on screen, from
// the camera matrix the last frame drew with.
double screenAngleOfWorldUp() {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores matrices by column, so m[4] and m[5] are the screen x and y of the world's up
    // direction. Taking x first measures from the vertical: (0, 1) gives 0 degrees and (1, 0)
    // gives 90.
    return std::atan2(m[4], m[5]) * 180.0 / 3.14159265358979;
}

double wrapAngle(double degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
}

struct Pixels {
    // The classes overlap: a grey pixel also counts as blueOrNeutral. Each is meant to be compared
    // with lit.
    int lit = 0, blueOrNeutral = 0, grey = 0, warm = 0;
};
Pixels countPixels(const std::vector<uint8_t>& rgba) {
    Pixels p;
    for (size_t k = 0; k < rgba.size(); k += 4) {
        const int r = rgba[k], g = rgba[k + 1], b = rgba[k + 2];
        if (r + g + b < 24) continue;
        ++p.lit;
        p.blueOrNeutral += b >= r && b >= g;
        p.grey += r == g && g == b;
        p.warm += r > b + 8;
    }
    return p;
}

}  // namespace

TEST_F(WarpTest, StarsArePlacedEvenlyInDepthFacingTheWayOfTheFlight) {
    struct Case {
        float move;
        std::vector<float> depths;
    };
    for (const Case& c : {Case{0, {-1, -0.5f, 0, 0.5f}}, Case{1, {1, 0.5f, 0, -0.5f}}, Case{2, {1, 0.5f, 0, -0.5f}}}) {
        SCOPED_TRACE(c.move);
        gStar = 4;
        gMove = c.move;
        // A leftover angle, to show that placing the stars sets it back to 0.
        rot = 123;
        Init_draw_Lum_Warp();
        for (int a = 0; a < 4; ++a) {
            EXPECT_EQ(gz[a], c.depths[static_cast<size_t>(a)]);
            // An x of exactly 0 is ruled out as well as anything outside -1 up to, but not
            // including, 1.
            EXPECT_TRUE(gx[a] >= -1 && gx[a] < 1 && gx[a] != 0);
            EXPECT_EQ(tex[a], 0);
            EXPECT_EQ(texmv[a], 1);
        }
        EXPECT_EQ(rot, 0);
        EXPECT_EQ(camz, 0.001f);
        EXPECT_EQ(upy, 1);
        EXPECT_EQ(PlayNo, 0);
    }
}

TEST_F(WarpTest, TurnRollsThePictureTheSameWayOnScreenLookingForwardOrBack) {
    // The roll the frame computes shows on the next frame.
    auto rollPerFrame = [&](float move, float turn) {
        gMove = move;
        gTurn = turn;
        view->setFrameSize({64, 48});
        // Gets past the start of the flight, where the picture does not yet show a computed roll.
        runFrames(3);
        const double before = screenAngleOfWorldUp();
        runFrames(1);
        return wrapAngle(screenAngleOfWorldUp() - before);
    };
    const double forwardOneWay = rollPerFrame(0, 0);
    // Only the size is fixed here; the direction found becomes the reference for the other cases.
    EXPECT_NEAR(std::fabs(forwardOneWay), 2.5, 1e-3);
    // Looking back mirrors the view, so an unchanged roll of the up vector would appear reversed
    // on screen. The same sign is required here.
    EXPECT_NEAR(rollPerFrame(1, 0), forwardOneWay, 1e-3);
    EXPECT_NEAR(rollPerFrame(0, 2), -forwardOneWay, 1e-3);
    EXPECT_NEAR(rollPerFrame(1, 2), -forwardOneWay, 1e-3);
    for (float move : {0.0f, 1.0f}) {
        EXPECT_NEAR(rollPerFrame(move, 1), 0, 1e-9);
        EXPECT_NEAR(screenAngleOfWorldUp(), 0, 1e-9) << "turn 1 stays upright";
    }
}

TEST_F(WarpTest, CirclingIgnoresTurnAndOrbitsAFifthOfADegreeAFrame) {
    for (float turn : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(turn);
        gMove = 2;
        gTurn = turn;
        view->setFrameSize({64, 48});
        runFrames(10);
        EXPECT_EQ(upx, 0);
        EXPECT_EQ(upy, 1);
        EXPECT_EQ(upz, 0);
        // Ten frames of 0.2 degrees make 2 degrees, whatever the turn setting.
        EXPECT_NEAR(rot, 2.0f, 1e-4);
        // The eye is on a circle of radius 0.01 around the centre, so at 2 degrees it is almost
        // wholly along z.
        EXPECT_NEAR(camx, 0.01f * std::sin(2.0 * 3.1415927 / 180), 1e-7);
        EXPECT_NEAR(camz, 0.01f * std::cos(2.0 * 3.1415927 / 180), 1e-7);
    }
}

// Without the wrap the angle would fall for ever and, far from 0, a float
// could no longer hold the 2.5 degree step.
TEST_F(WarpTest, RollAngleStaysWithinOneTurn) {
    gTurn = 0;
    runFrames(1000);
    // Steps of 2.5 and whole turns of 360 are exact in a float at this size, so the angle can be
    // compared without a tolerance.
    EXPECT_EQ(rot, 20.0f);  // -2500 degrees plus seven whole turns
    EXPECT_NEAR(upx, std::sin(20 * 3.1415927 / 180), 1e-6);
    gTurn = 2;
    view->setFrameSize({64, 48});
    runFrames(1000);
    // The other way round: 2500 degrees less six whole turns of 360.
    EXPECT_EQ(rot, 340.0f);
}

TEST_F(WarpTest, TheFirstUfoComesAtTheFirstWrapMoreThanAnHourAfterTheStartAndOkRestartsTheHour) {
    std::vector<std::string> log;
    setLogSink([&](std::string_view module, std::string_view text) {
        log.push_back(std::string(module) + ": " + std::string(text));
    });
    gStar = 10;
    runFrames(1);
    // The hour is counted from the simulated clock's starting value in the fixture.
    ASSERT_EQ(startTime, 1000);
    // One star about to pass the far end at a chosen second.
    auto wrapAt = [&](double seconds) {
        useSimulatedClock(seconds);
        // Close enough to the end that one frame carries the star over it and back to 1.0, where
        // its kind is chosen anew.
        gz[3] = -0.995f;
        view->animateOneFrame();
        EXPECT_EQ(gz[3], 1.0f);
        // 0 is a meteor, 1 the first picture of a UFO.
        return tex[3];
    };
    // 4600 less the start at 1000 is 3600 seconds, which must not be enough yet.
    EXPECT_EQ(wrapAt(4600), 0) << "exactly an hour is not more than an hour";
    EXPECT_EQ(wrapAt(4601), 1);
    EXPECT_EQ(startTime, 4601);
    // The coming UFO restarts the hour, and the message names the earliest time for the next: 4601
    // plus 3600.
    EXPECT_EQ(log, std::vector<std::string>{"warp: Comming Next UFO : 8201"});

    // The UFO plays its four frames there and back, one a frame.
    std::vector<int> shown;
    for (int k = 0; k < 8; ++k) {
        // Noted before the frame is drawn, so the first value is the 1 the wrap has just set.
        shown.push_back(tex[3]);
        view->animateOneFrame();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2}));
    EXPECT_EQ(wrapAt(4700), 0) << "the next wrap makes it a meteor again";

    // OK on the sheet starts the hour again.
    useSimulatedClock(6000);
    view->configureSheet();
    ASSERT_TRUE(view->loadedWindows().back()->controlNamed("okButton")->sendAction());
    EXPECT_EQ(startTime, 6000);
    // 8300 is more than an hour after 4601 but only 2300 seconds after the OK at 6000, so a meteor
    // here proves the restart.
    EXPECT_EQ(wrapAt(8300), 0);
    EXPECT_EQ(wrapAt(9601), 1);
    setLogSink(nullptr);
}

TEST_F(WarpTest, ResizeStartsTheFlightAgainAndReplacesTheTextureNames) {
    runFrames(1);
    // A copy is needed, since the resize puts new names in the same array.
    const std::vector<unsigned> names(ftc_texture, ftc_texture + kTextureCount);
    // The star's depth after exactly one frame. The resize below is also followed by one frame, so
    // a restarted flight must give the same value.
    const float placed = gz[2500];
    runFrames(5);
    view->setFrameSize({80, 60});
    runFrames(1);
    EXPECT_EQ(gz[2500], placed);
    for (int t = 0; t < kTextureCount; ++t) {
        EXPECT_FALSE(glIsTexture(names[static_cast<size_t>(t)])) << "the previous names are deleted";
        EXPECT_TRUE(glIsTexture(ftc_texture[t]));
    }
}

TEST_F(WarpTest, PicturesShowTheStreamInEachColouring) {
    view->setFrameSize({160, 120});
    struct Case {
        float color, ura;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "color " << c.color << " ura " << c.ura);
        gColor = c.color;
        gUra = c.ura;
        view->setFrameSize({160, 120});
        runFrames(150);
        const Pixels p = countPixels(view->glView()->readPixels());
        EXPECT_GT(p.lit, 40);
        // An upper bound as well, 14400 of 19200 pixels, so that a picture flooded with light does
        // not pass.
        EXPECT_LT(p.lit, 160 * 120 * 3 / 4);
        if (c.ura != 0) {
            EXPECT_GT(p.warm, p.lit * 3 / 4) << "meteors glow red and orange";
        } else if (c.color == 1) {
            // No lit pixel may have red or green above blue. Pure grey would pass that too, so the
            // next check asks for some pixels that are really blue.
            EXPECT_EQ(p.blueOrNeutral, p.lit) << "stars ahead of the eye shade to blue";
            EXPECT_LT(p.grey, p.lit);
        } else {
            EXPECT_GT(p.grey, p.lit * 9 / 10) << "mostly white stars, faded by depth";
        }
    }
}

TEST_F(WarpTest, StarCountNeverReachesPastTheTable) {
    // Too many, far beyond the range of an int, negative, and not a number: each must still give a
    // count from 0 to kMaxStars.
    for (float stars : {20000.0f, 1e30f, -5.0f, std::nanf("")}) {
        gStar = stars;
        EXPECT_GE(starCount(), 0);
        EXPECT_LE(starCount(), kMaxStars);
    }
    gStar = 1e30f;
    Init_draw_Lum_Warp();  // places no more than the table holds
}

TEST_F(WarpTest, AUfoShowsItsSaucerOnlyWhenTheStarsAreTextured) {
    view->setFrameSize({160, 120});
    // A single star, so that whatever is seen in the picture comes from the one placed by hand.
    gStar = 1;
    gTurn = 1;  // upright
    struct Seen {
        int lit = 0, green = 0;
    };
    auto look = [&](float ura) {
        gUra = ura;
        // Runs a frame under the new setting before the star is placed, so the start of the flight
        // cannot overwrite it.
        runFrames(1);
        // One UFO just ahead of the eye, on its second frame.
        gx[0] = -0.02f, gy[0] = -0.01f, gz[0] = 0.01f;
        // On picture 2 and counting upwards, so the frame below leaves it at 3.
        tex[0] = 2, texmv[0] = 1;
        runFrames(1);
        Seen seen;
        const std::vector<uint8_t> rgba = view->glView()->readPixels();
        for (size_t k = 0; k < rgba.size(); k += 4) {
            seen.lit += rgba[k] + rgba[k + 1] + rgba[k + 2] > 60;
            // Green must stand out from red by more than 20, so white or grey light does not
            // count.
            seen.green += rgba[k + 1] > rgba[k] + 20 && rgba[k + 1] > 40;
        }
        return seen;
    };
    EXPECT_GT(look(1).green, 20) << "the saucer's green glow";
    // Checked before the second look, which sets the picture back to 2.
    EXPECT_EQ(tex[0], 3);
    const Seen plain = look(0);
    // The disc must be there, or the lack of green in the next check would mean nothing.
    EXPECT_GT(plain.lit, 0);
    EXPECT_EQ(plain.green, 0) << "untextured, a UFO is a plain disc";
}
