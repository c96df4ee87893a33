// SPDX-License-Identifier: MIT
// The six burst patterns a new shell is given, and the order of their draws.
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "fireworks_fixture.h"

using namespace fireworks;
using fireworks_test::EngineTest;

namespace {

// Sets shell 0 up afresh until it gets the kind asked for; returns the seed.
unsigned initShellOfKind(int kind) {
    // Takes the first seed that fits, so a test gets the same shell on each run with the same
    // rand().
    for (unsigned seed = 1; seed < 10000; ++seed) {
        // Clears all shells, so that nothing from an earlier kind is mistaken for this one's
        // values. Entry 150 of kind 5 is later expected to be still zero.
        std::memset(Hanabi, 0, sizeof Hanabi);
        std::srand(seed);
        Hanabi_Init(0);
        if (Hanabi[0][0].kind == kind) return seed;
    }
    // ADD_FAILURE does not stop the caller. The 0 returned next can't be mistaken for a match, as
    // the search starts at 1.
    ADD_FAILURE() << "no seed gives kind " << kind;
    return 0;
}

// The rand() values a seed gives, to work the expected fields out from.
struct Tape {
    // Replays the seed from its start, which resets rand(), so a Tape is made only after the shell
    // has been set up. 4000 values are enough for the longest use here, kind 0 with 6 + 299 * 7 =
    // 2099.
    explicit Tape(unsigned seed) {
        std::srand(seed);
        for (int i = 0; i < 4000; ++i) values.push_back(std::rand());
    }
    // at() throws when the tape runs out, so a test can't read past the recorded values.
    int next() { return values.at(at++); }
    // Steps of 1/500 from 0 to 0.998, never 1: a draw of 1234 gives 234 / 500 = 0.468. The
    // division is done in double and then narrowed, because the tests compare the results exactly.
    float frandomabs() { return static_cast<float>(static_cast<double>(next() % 500) / 500.0); }
    std::vector<int> values;
    std::size_t at = 0;
};

struct Colour {
    float r, g, b;
};
Colour colourOf(const HanabiSpark& s) { return {s.red, s.green, s.blue}; }
// Orders by red, then green, then blue, as std::set needs. Two colours count as one only when all
// three parts are equal.
bool operator<(const Colour& a, const Colour& b) {
    return a.r != b.r ? a.r < b.r : a.g != b.g ? a.g < b.g : a.b < b.b;
}

}  // namespace

TEST_F(EngineTest, EveryKindFillsItsEntriesWithSparksOfItsOwnShape) {
    const struct {
        int kind;
        int sparkCount;
        int burstSound;
        int shortestLife, longestLife;
        std::size_t colours;  // distinct colours, 0 for one per spark
    } kinds[] = {
        {0, 300, 1, 10, 19, 0}, {1, 199, 2, 10, 19, 0}, {2, 199, 2, 10, 19, 1},
        {3, 199, 3, 10, 19, 2}, {4, 300, 1, 20, 39, 1}, {5, 300, 3, 10, 19, 2},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        initShellOfKind(k.kind);
        const HanabiSpark& head = Hanabi[0][0];
        EXPECT_EQ(head.sparkCount, k.sparkCount);
        EXPECT_EQ(head.burstSound, k.burstSound);
        EXPECT_EQ(head.y, -1.0f);
        EXPECT_TRUE(head.x > -1 && head.x < 1 && head.z > -1 && head.z < 1);
        EXPECT_TRUE(head.speed >= 0.4f && head.speed < 0.5f) << head.speed;
        std::set<Colour> colours;
        int shortest = 1000, longest = 0;
        // Entry 0 is the shell itself, so a sparkCount of 199 means 198 sparks and one of 300
        // means 299.
        for (int i = 1; i < head.sparkCount; ++i) {
            // Kind 5 leaves this entry zeroed. Counting it would make the shortest life 0 and add
            // black as a third colour.
            if (k.kind == 5 && i == 150) continue;
            const HanabiSpark& s = Hanabi[0][i];
            shortest = std::min(shortest, s.life);
            longest = std::max(longest, s.life);
            colours.insert(colourOf(s));
            EXPECT_TRUE(s.red >= 0 && s.red < 1 && s.green >= 0 && s.green < 1 && s.blue >= 0 && s.blue < 1);
        }
        // Both ends of the range have to turn up among the sparks, not merely bound them.
        EXPECT_EQ(shortest, k.shortestLife);
        EXPECT_EQ(longest, k.longestLife);
        if (k.colours) {
            EXPECT_EQ(colours.size(), k.colours);
        } else {
            // Kind 0 draws a colour for each spark; the loose bound leaves room for chance
            // repeats.
            EXPECT_GT(colours.size(), 100u);
        }
    }
}

TEST_F(EngineTest, GridKindsAimNearTheirGridPoints) {
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        initShellOfKind(kind);
        std::set<std::pair<int, int>> points;
        for (int i = 1; i < 199; ++i) {
            const HanabiSpark& s = Hanabi[0][i];
            // Rounds down to the grid step of 20: an azimuth of 47 has base 40 and an offset of 7.
            const int azimuthBase = static_cast<int>(s.azimuth) / 20 * 20;
            // Adding 75 first keeps the value from going negative, where integer division would
            // round towards zero. An elevation of -53 becomes 22, then 15, and so base -60 with an
            // offset of 7.
            const int elevationBase = static_cast<int>(s.elevation + 75) / 15 * 15 - 75;
            EXPECT_LT(s.azimuth - azimuthBase, 10);
            EXPECT_LT(s.elevation - elevationBase, 10);
            points.insert({azimuthBase, elevationBase});
            const float speed = kind == 3 && elevationBase == 0 ? 0.2f : 0.1f;
            EXPECT_EQ(s.speed, speed) << i;
        }
        // 18 azimuths times 11 elevations make 198 points, so with 198 sparks each point is used
        // exactly once.
        EXPECT_EQ(points.size(), 198u);
        // Kinds 1 and 2 walk the elevations inside each azimuth, kind 3 the other way.
        const HanabiSpark& second = Hanabi[0][2];
        // The second spark shows which direction moves first: azimuth from base 0 to 20, or
        // elevation from base -75 to -60.
        if (kind == 3) {
            EXPECT_GE(second.azimuth, 20);
        } else {
            EXPECT_GE(second.elevation, -60);
        }
    }
    // Kind 3's ring (elevation base 0) has a colour of its own.
    const Colour ring = colourOf(Hanabi[0][1 + 5 * 18]);
    // Hanabi still holds kind 3 here because 3 comes last in the loop above; another order would
    // break these checks.
    const Colour rest = colourOf(Hanabi[0][1]);
    for (int i = 1; i < 199; ++i) {
        // Five rows of 18 sparks, bases -75 to -15, come before the ring, so it takes entries 91
        // to 108.
        const bool onRing = i > 5 * 18 && i <= 6 * 18;
        const Colour c = colourOf(Hanabi[0][i]);
        const Colour& want = onRing ? ring : rest;
        EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b) << i;
    }
}

TEST_F(EngineTest, FanAndTwinFansKeepToTheirDirections) {
    initShellOfKind(4);
    float lowest = 1000, highest = -1000;
    for (int i = 1; i < 300; ++i) {
        const HanabiSpark& s = Hanabi[0][i];
        lowest = std::min(lowest, s.azimuth);
        highest = std::max(highest, s.azimuth);
        EXPECT_TRUE(s.elevation >= 30 && s.elevation < 75) << s.elevation;
        EXPECT_TRUE(s.speed >= 0.02f && s.speed < 0.12f) << s.speed;
    }
    EXPECT_GE(lowest, 30);
    // The fan's base direction isn't stored in a spark, so the test measures the spread between
    // the outermost sparks instead.
    EXPECT_LT(highest - lowest, 45);

    initShellOfKind(5);
    const HanabiSpark& empty = Hanabi[0][150];
    EXPECT_EQ(empty.life, 0);
    EXPECT_EQ(empty.speed, 0);
    for (int i = 1; i < 150; ++i) {
        const HanabiSpark& s = Hanabi[0][i];
        // Sparks 1 to 149 pair with 151 to 299, which leaves 150 without a partner.
        const HanabiSpark& twin = Hanabi[0][i + 150];
        EXPECT_EQ(twin.elevation, -s.elevation);
        EXPECT_TRUE(s.elevation >= -30 && s.elevation < 30);
        // The twin flies the other way round, in red and blue swapped.
        const float apart = twin.azimuth - s.azimuth;
        // Both azimuths add their own 0 to 59 to a shared base, the twin's with 180 more, so they
        // lie 121 to 239 apart.
        EXPECT_TRUE(apart > 120 && apart < 240) << apart;
        EXPECT_TRUE(twin.red == s.blue && twin.green == s.green && twin.blue == s.red);
    }
    // Entry 150 stays out of the burst: it never lights.
    Hanabi[0][0].state = 3;
    Hanabi[0][0].burstSound = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Hanabi_Bomb(0);
        // At most 0 rather than exactly 0, so a life that counts on below zero also passes.
        EXPECT_LE(Hanabi[0][150].life, 0);
    }
}

// The fields come from rand() in the order the patterns list them: the shell
// (kind, x, z, speed), values shared by the shell, then per spark its speed,
// azimuth, elevation, red, green, blue and life.
TEST_F(EngineTest, DrawsComeInTheOrderOfThePattern) {
    {
        SCOPED_TRACE("kind 0");
        Tape tape(initShellOfKind(0));
        // Skips the six draws made for the shell itself; the next value is the first one checked
        // below.
        tape.at = 6;
        for (int i = 1; i < 300; ++i) {
            const HanabiSpark& s = Hanabi[0][i];
            // One draw too many or too few shifts all later values, so ASSERT stops at the first
            // mismatch. The sum is formed in double and then narrowed, as exact equality depends
            // on the rounding.
            ASSERT_EQ(s.speed, static_cast<float>(tape.frandomabs() / 10 + 0.02)) << i;
            ASSERT_EQ(s.azimuth, static_cast<float>(tape.next() % 360)) << i;
            ASSERT_EQ(s.elevation, static_cast<float>(tape.next() % 180 - 90)) << i;
            ASSERT_EQ(s.red, tape.frandomabs()) << i;
            ASSERT_EQ(s.green, tape.frandomabs()) << i;
            ASSERT_EQ(s.blue, tape.frandomabs()) << i;
            ASSERT_EQ(s.life, tape.next() % 10 + 10) << i;
        }
    }
    {
        SCOPED_TRACE("kind 3");
        Tape tape(initShellOfKind(3));
        tape.at = 6;
        // Braces evaluate their items from left to right, which keeps the draws in the order red,
        // green, blue. The ring's colour comes off the tape before the colour of the rest.
        const Colour ring{tape.frandomabs(), tape.frandomabs(), tape.frandomabs()};
        const Colour rest{tape.frandomabs(), tape.frandomabs(), tape.frandomabs()};
        EXPECT_EQ(Hanabi[0][91].red, ring.r);
        EXPECT_EQ(Hanabi[0][91].blue, ring.b);
        EXPECT_EQ(Hanabi[0][1].green, rest.g);
        const HanabiSpark& first = Hanabi[0][1];
        EXPECT_EQ(first.azimuth, static_cast<float>(tape.next() % 10));
        EXPECT_EQ(first.elevation, static_cast<float>(-75 + tape.next() % 10));
        EXPECT_EQ(first.life, tape.next() % 10 + 10);
        // Only azimuth, elevation and life were drawn for the first spark, as speed is fixed and
        // colour shared, so the second spark's azimuth comes next.
        EXPECT_EQ(Hanabi[0][2].azimuth, static_cast<float>(20 + tape.next() % 10));
    }
    {
        SCOPED_TRACE("kind 5");
        Tape tape(initShellOfKind(5));
        tape.at = 6;
        // One draw of 0 to 179 serves both fans. The sums are not wrapped at 360: a twin can reach
        // 179 + 59 + 180 = 418.
        const int base = tape.next() % 180;
        const Colour c{tape.frandomabs(), tape.frandomabs(), tape.frandomabs()};
        for (int i = 1; i < 150; ++i) {
            const HanabiSpark& s = Hanabi[0][i];
            const HanabiSpark& twin = Hanabi[0][i + 150];
            ASSERT_EQ(s.speed, static_cast<float>(tape.frandomabs() / 10)) << i;
            ASSERT_EQ(s.azimuth, static_cast<float>(base + tape.next() % 60)) << i;
            ASSERT_EQ(s.elevation, static_cast<float>(tape.next() % 60 - 30)) << i;
            ASSERT_EQ(s.red, c.r);
            ASSERT_EQ(s.life, tape.next() % 10 + 10) << i;
            // The twin's draws follow its partner's at once, making seven per pair. Its elevation
            // and colour come from the partner and take none.
            ASSERT_EQ(twin.speed, static_cast<float>(tape.frandomabs() / 10)) << i;
            ASSERT_EQ(twin.azimuth, static_cast<float>(tape.next() % 60 + base + 180)) << i;
            ASSERT_EQ(twin.life, tape.next() % 10 + 10) << i;
        }
    }
    {
        SCOPED_TRACE("kind 2");
        Tape tape(initShellOfKind(2));
        tape.at = 6;
        // Kind 2 draws a single colour for the shell before the first spark, so each spark takes
        // only azimuth, elevation and life.
        const Colour c{tape.frandomabs(), tape.frandomabs(), tape.frandomabs()};
        const HanabiSpark& first = Hanabi[0][1];
        EXPECT_TRUE(first.red == c.r && first.green == c.g && first.blue == c.b);
        EXPECT_EQ(first.azimuth, static_cast<float>(tape.next() % 10));
        EXPECT_EQ(first.elevation, static_cast<float>(-75 + tape.next() % 10));
        EXPECT_EQ(first.life, tape.next() % 10 + 10);
    }
}
