// SPDX-License-Identifier: MIT
// Hanabi_Init: a new shell at a random place on the water, and the sparks of
// its burst in one of six patterns. The order of the rand() draws is part of
// the result: per spark its speed, direction (azimuth, then elevation),
// colour (red, green, blue) and life; values shared by the whole shell are
// drawn before the sparks.
#include <cstdlib>

#include <saverkit/random.h>

#include "hanabi_engine.h"

namespace fireworks {

using saverkit::fireworks::frandom;
using saverkit::fireworks::frandomabs;
using saverkit::fireworks::randomabs;

namespace {

struct Colour {
    float red, green, blue;
};

Colour randomColour() {
    Colour c;
    c.red = frandomabs();
    c.green = frandomabs();
    c.blue = frandomabs();
    return c;
}

void paint(HanabiSpark& s, Colour c) {
    s.red = c.red;
    s.green = c.green;
    s.blue = c.blue;
}

int shortLife() { return std::rand() % 10 + 10; }

// Kinds 1-3 throw their sparks along a grid of directions: 18 azimuth bases
// 0, 20, ... 340 crossed with 11 elevation bases -75, -60, ... 75, each spark
// a little off its grid point.
constexpr int kAzimuthBases = 18;
constexpr int kAzimuthStep = 20;
constexpr int kElevationBases = 11;
constexpr int kElevationStep = 15;
constexpr int kLowestElevation = -75;
constexpr int kGridSparkCount = 1 + kAzimuthBases * kElevationBases;  // 199, the head included

void aimAtGridPoint(HanabiSpark& s, int azimuthBase, int elevationBase) {
    s.azimuth = static_cast<float>(azimuthBase + std::rand() % 10);
    s.elevation = static_cast<float>(elevationBase + std::rand() % 10);
}

// Kind 0: a round burst, every spark its own colour and speed.
void sphereOfColours(HanabiSpark* shell) {
    for (int i = 1; i < 300; ++i) {
        HanabiSpark& s = shell[i];
        s.speed = static_cast<float>(frandomabs() / 10 + 0.02);
        s.azimuth = static_cast<float>(std::rand() % 360);
        s.elevation = static_cast<float>(std::rand() % 180 - 90);
        paint(s, randomColour());
        s.life = shortLife();
    }
    shell[0].sparkCount = 300;
    shell[0].burstSound = 1;
}

// Kinds 1 and 2: the grid, azimuth outer, elevation inner; one colour per
// spark (kind 1) or one for the shell (kind 2).
void gridBurst(HanabiSpark* shell, bool colourPerSpark) {
    Colour shellColour{};
    if (!colourPerSpark) shellColour = randomColour();
    int n = 1;
    for (int a = 0; a < kAzimuthBases; ++a) {
        for (int e = 0; e < kElevationBases; ++e, ++n) {
            HanabiSpark& s = shell[n];
            s.speed = 0.1f;
            aimAtGridPoint(s, a * kAzimuthStep, kLowestElevation + e * kElevationStep);
            paint(s, colourPerSpark ? randomColour() : shellColour);
            s.life = shortLife();
        }
    }
    shell[0].sparkCount = kGridSparkCount;
    shell[0].burstSound = 2;
}

// Kind 3: the grid, elevation outer, azimuth inner, with a faster ring of
// its own colour around the level of the burst.
void ringedGridBurst(HanabiSpark* shell) {
    const Colour ring = randomColour();
    const Colour rest = randomColour();
    int n = 1;
    for (int e = 0; e < kElevationBases; ++e) {
        const int elevationBase = kLowestElevation + e * kElevationStep;
        const bool onRing = elevationBase == 0;
        for (int a = 0; a < kAzimuthBases; ++a, ++n) {
            HanabiSpark& s = shell[n];
            s.speed = onRing ? 0.2f : 0.1f;
            aimAtGridPoint(s, a * kAzimuthStep, elevationBase);
            paint(s, onRing ? ring : rest);
            s.life = shortLife();
        }
    }
    shell[0].sparkCount = kGridSparkCount;
    shell[0].burstSound = 3;
}

// Kind 4: a long-lived fan thrown upward to one side, in one colour.
void fan(HanabiSpark* shell) {
    const int base = randomabs(300) + 30;
    const Colour c = randomColour();
    for (int i = 1; i < 300; ++i) {
        HanabiSpark& s = shell[i];
        s.speed = static_cast<float>(frandomabs() / 10 + 0.02);
        s.azimuth = static_cast<float>(base + std::rand() % 45);
        s.elevation = static_cast<float>(randomabs(45) + 30);
        paint(s, c);
        s.life = std::rand() % 20 + 20;
    }
    shell[0].sparkCount = 300;
    shell[0].burstSound = 1;
}

// Kind 5: two fans flying apart, each spark i mirrored by spark i + 150 in
// the opposite direction and in the colour with red and blue swapped. Entry
// 150 gets no spark.
void twinFans(HanabiSpark* shell) {
    const int base = randomabs(180);
    const Colour c = randomColour();
    const Colour swapped{c.blue, c.green, c.red};
    for (int i = 1; i < 150; ++i) {
        HanabiSpark& s = shell[i];
        s.speed = static_cast<float>(frandomabs() / 10);
        s.azimuth = static_cast<float>(base + std::rand() % 60);
        s.elevation = static_cast<float>(std::rand() % 60 - 30);
        paint(s, c);
        s.life = shortLife();

        HanabiSpark& twin = shell[i + 150];
        twin.speed = static_cast<float>(frandomabs() / 10);
        twin.azimuth = static_cast<float>(std::rand() % 60 + base + 180);
        twin.elevation = -s.elevation;
        paint(twin, swapped);
        twin.life = shortLife();
    }
    shell[0].sparkCount = 300;
    shell[0].burstSound = 3;
}

}  // namespace

void Hanabi_Init(int shellIndex) {
    HanabiSpark* shell = Hanabi[shellIndex];
    HanabiSpark& head = shell[0];
    head.kind = std::rand() % 6;
    head.x = frandom();
    head.y = -1.0f;
    head.z = frandom();
    head.speed = static_cast<float>(frandomabs() / 10 + 0.4);
    head.prevX = head.x;
    head.prevY = head.y;
    head.prevZ = head.z;
    switch (head.kind) {
        case 0: sphereOfColours(shell); break;
        case 1: gridBurst(shell, true); break;
        case 2: gridBurst(shell, false); break;
        case 3: ringedGridBurst(shell); break;
        case 4: fan(shell); break;
        default: twinFans(shell); break;
    }
}

}  // namespace fireworks
