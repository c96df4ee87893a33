// SPDX-License-Identifier: MIT
// A tile gives way when the pointer moves more than 5 points.
#include <gtest/gtest.h>
#include <sched.h>

#include <memory>
#include <vector>

#include "engine_state.h"
#include "lumora/pointer.h"
#include "mandelbrot_picture.h"
#include "pointer_watch.h"
#include "tile.h"
#include "tile_workers.h"

using namespace mandelbrot;

namespace {

TEST(PointerRule, MoreThanFivePointsAnyWayAbandons) {
    const Point ref{100, 200};  // v, h
    struct Case {
        short dv, dh;
        bool moved;
    };
    const Case cases[] = {
        {0, 0, false},  {5, 0, false},  {-5, 0, false}, {0, 5, false}, {0, -5, false}, {5, -5, false},
        {6, 0, true},   {-6, 0, true},  {0, 6, true},   {0, -6, true}, {6, 6, true},   {-300, 2, true},
    };
    for (const Case& c : cases) {
        Point now{static_cast<short>(ref.v + c.dv), static_cast<short>(ref.h + c.dh)};
        EXPECT_EQ(pointerMovedTooFar(ref, now), c.moved) << "moved by v " << c.dv << ", h " << c.dh;
    }
}

// The pointer sits at the reference for the first read, then keeps the offset.
Point gOffset;
int gReads = 0;
Point scriptedPointer() {
    Point p{50, 50};
    if (gReads++ > 0) {
        p.v += gOffset.v;
        p.h += gOffset.h;
    }
    return p;
}

// Keeps this thread, and every thread it starts, on one processor while it
// lives. The thread that polls the pointer then shares that processor with
// the tile's workers: when its poll is due it wakes ahead of them however busy
// the rest of the machine is, so how much of a tile is done by the first poll
// no longer depends on the load.
class OneProcessor {
public:
    OneProcessor() {
        if (sched_getaffinity(0, sizeof previous_, &previous_) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &previous_)) {
                CPU_SET(cpu, &one);
                break;
            }
        pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor() {
        if (pinned_) sched_setaffinity(0, sizeof previous_, &previous_);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t previous_{};
    bool pinned_ = false;
};

class PointerDuringTile : public ::testing::Test {
protected:
    void SetUp() override {
        // Workers made from here on (useThreads in each test) inherit the processor.
        pin_ = std::make_unique<OneProcessor>();
        gReads = 0;
        setPointerSource(scriptedPointer);
        // The slowest tile there is: 512 x 512 texels inside the set, 512 steps
        // each, so the pointer is polled many times during it.
        TEXTURE_SIZE = 512;
        NOWPATTERN = 0;
        gFractal = 0;
        buffer.resize(kMaxTextureSize * kMaxTextureSize * 4);
    }
    void TearDown() override {
        pin_.reset();
        TileWorkers::useThreads(0);
        setPointerSource(nullptr);
        TEXTURE_SIZE = 64;
        flgPreview = 0;
    }
    bool computeWorstTile() { return computeTile(buffer.data(), 8 * 16 + 8, 0); }
    std::vector<unsigned char> buffer;
    std::unique_ptr<OneProcessor> pin_;
};

TEST_F(PointerDuringTile, JitterOfFiveKeepsTheTile) {
    TileWorkers::useThreads(1);  // long enough a tile for several polls
    for (int preview : {0, 1}) {
        flgPreview = preview;
        gReads = 0;
        gOffset = {5, -5};
        EXPECT_TRUE(computeWorstTile()) << "preview " << preview;
        EXPECT_GT(gReads, 2) << "the pointer was hardly polled";
    }
}

TEST_F(PointerDuringTile, SixPointsAbandonsTheTileEarly) {
    // One worker: a tile takes long enough that the first poll comes early in it.
    TileWorkers::useThreads(1);
    const Point moves[] = {{6, 0}, {-6, 0}, {0, 6}, {0, -6}};
    for (int preview : {0, 1}) {
        flgPreview = preview;
        for (Point move : moves) {
            gReads = 0;
            gOffset = move;
            buffer.assign(buffer.size(), 0);
            EXPECT_FALSE(computeWorstTile()) << "v " << move.v << " h " << move.h << " preview " << preview;
            EXPECT_EQ(gReads, 2) << "given up at the first poll after the move";
            // Most of the tile was never computed (its texels keep the old bytes).
            int written = 0;
            for (size_t i = 3; i < buffer.size(); i += 4) written += buffer[i] == 255;
            EXPECT_LT(written, 512 * 512 / 2);
        }
    }
}

TEST_F(PointerDuringTile, EveryCoreStopsAtTheFirstPollAfterTheMove) {
    for (unsigned workers : {2u, 8u}) {
        TileWorkers::useThreads(workers);
        gReads = 0;
        gOffset = {0, 6};
        EXPECT_FALSE(computeWorstTile()) << workers << " workers";
        EXPECT_EQ(gReads, 2) << workers << " workers";
    }
}

// A small tile can be done before the first poll is due: the pointer is still
// read once, and a move abandons it.
TEST_F(PointerDuringTile, ATileQuickerThanAPollStillLooksAtThePointer) {
    TEXTURE_SIZE = 32;
    NOWPATTERN = 6;
    gReads = 0;
    gOffset = {6, 0};
    EXPECT_FALSE(computeTile(buffer.data(), 0, 0));
    EXPECT_EQ(gReads, 2);
    gReads = 0;
    gOffset = {5, 0};
    EXPECT_TRUE(computeTile(buffer.data(), 0, 0));
}

TEST_F(PointerDuringTile, HeadlessPointerNeverMoves) {
    setPointerSource(nullptr);
    TEXTURE_SIZE = 64;
    EXPECT_TRUE(computeWorstTile());
}

}  // namespace

// The enhanced look's tiles, at the picture's resolution, give way to the
// pointer as the classic ones do: at the first poll after a move.
TEST_F(PointerDuringTile, TheEnhancedLooksTilesStopAtTheFirstPollAfterTheMove) {
    Picture picture;
    picture.restart(8192, 4608);  // tiles of 512 x 512 pixels
    for (Point move : {Point{0, 6}, Point{5, -5}}) {
        gReads = 0;
        gOffset = move;
        const bool stays = move.h != 6;  // a jitter of five keeps the tile
        EXPECT_EQ(picture.buildTile(0, 8 * 16 + 8), stays) << "v " << move.v << " h " << move.h;
        if (!stays) {
            EXPECT_EQ(gReads, 2) << "given up at the first poll after the move";
        }
    }
}

// A stopped tile of the enhanced look is left to the workers inside it, and
// the picture may be set up again or gone before they are out: nothing they
// still write may land in it (the sanitizer builds see such a write, racing
// with the picture's own or into freed memory). Unpinned, the thread that
// polls has a core of its own and stops the tile while the workers are in it.
TEST(StoppedEnhancedTile, WritesNothingIntoThePictureAfterTheStop) {
    TileWorkers::useThreads(4);
    setPointerSource(scriptedPointer);
    NOWPATTERN = 0;
    gFractal = 0;
    auto picture = std::make_unique<Picture>();
    for (int round = 0; round < 10; ++round) {
        if (!picture) picture = std::make_unique<Picture>();
        picture->restart(4096, 2304);  // tiles of 256 x 256 pixels inside the set
        gReads = 0;
        gOffset = {0, 6};
        EXPECT_FALSE(picture->buildTile(0, 8 * 16 + 8)) << "round " << round;
        if (round % 2) picture.reset();
        // The workers end their parts into the tile's own pixels.
        TileWorkers::shared().waitForLastStop();
    }
    setPointerSource(nullptr);
    TileWorkers::useThreads(0);
}
