// SPDX-License-Identifier: MIT
#include "hanabi_engine.h"

#include <cmath>
#include <cstdlib>

#include <lumora/clock.h>
#include <lumora/module_support.h>
#include <saverkit/sound.h>

#include "hanabi_draw.h"
#include "hanabi_settings.h"

namespace fireworks {

namespace sound = saverkit::sound::single;

HanabiSpark Hanabi[kShells][kSparksPerShell];
std::string bomb1name, bomb2name, bomb3name;
unsigned char SoundInit = 0;
unsigned char nowPlay = 0;
float rot = 0;

namespace {

int loadSound(const std::string& path, int volume) { return sound::SoundInitByNSString(path, volume); }
int playSound() { return sound::SoundPlay(); }
void endSound() { sound::SoundEnd(); }

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.1415927;
// The rise ends once the head has slowed below this.
constexpr float kRiseEndSpeed = 0.005f;

std::string burstSoundPath(const char* name) {
    return bundleForClass().pathForResource(name, "aiff").value_or(std::string());
}

// Null means there is nothing to play, which is the case for 0 once a burst has sounded.
const std::string* burstSoundName(int burstSound) {
    switch (burstSound) {
        case 1: return &bomb1name;
        case 2: return &bomb2name;
        case 3: return &bomb3name;
        default: return nullptr;
    }
}

// The burst's sound, on its first frame only, cutting off one still playing.
// The preview pane stays silent.
void soundTheBurst(HanabiSpark& head) {
    // Worked out again on every burst frame, so a change of gPreview counts from the next one.
    SoundInit = gPreview ? 0 : 1;
    if (SoundInit) {
        if (const std::string* path = burstSoundName(head.burstSound)) {
            if (nowPlay) burstSoundCalls.end();
            burstSoundCalls.load(*path, kBurstVolume);
            if (burstSoundCalls.play() == 0) nowPlay = 1;
        }
    }
    // Cleared even when silent, so a burst that began muted cannot sound halfway through.
    head.burstSound = 0;
}

// How fast a kind's sparks slow down, and how far they sink per frame.
struct Decay {
    // Factor applied to the speed each frame. At 0.75 a spark starting at 0.1 moves 0.1, 0.075,
    // 0.05625 and so on, nearing 0.4 in total; at 0.9 it would near 1.0.
    double keep;
    double fall;
};

Decay decayOf(int kind) {
    switch (kind) {
        case 4: return {0.9, 0.015};
        case 5: return {0.75, 0.015};
        default: return {0.75, 0.02};
    }
}

}  // namespace

BurstSoundCalls burstSoundCalls = {loadSound, playSound, endSound};

void Init_draw_Lum_Hanabi_Convert() {
    bomb1name = burstSoundPath("bomb1");
    bomb2name = burstSoundPath("bomb2");
    bomb3name = burstSoundPath("bomb3");
    rot = 0;
    // The simulated clock when rendering, so a seeded render repeats.
    std::srand(static_cast<unsigned>(clockTime()));
    SoundInit = static_cast<unsigned char>(sound::SoundEngineInit());
    nowPlay = 0;
}

// A gHanabi of 5.7 gives 5 and 0.9 gives 0. The negated test also sends NaN to 0.
int shellsInPlay() {
    // Compared as a float first: a stored count of any size never reaches
    // the integer conversion, and the table's shells are all there are.
    if (!(gHanabi >= 1.0f)) return 0;
    if (gHanabi >= static_cast<float>(kShells)) return kShells;
    return static_cast<int>(gHanabi);
}

// At most one stage runs per call, so a new state first acts on the next frame.
int checkLevel(int shellIndex) {
    HanabiSpark* shell = Hanabi[shellIndex];
    HanabiSpark& head = shell[0];
    switch (head.state) {
        case 0:
            Hanabi_Init(shellIndex);
            // Drawn after Hanabi_Init, so the order of rand() calls stays fixed for a given seed.
            head.counter = std::rand() % 100;
            head.state = 1;
            break;
        case 1:
            if (Hanabi_Wait(shellIndex)) {
                head.state = 2;
                head.counter = 0;
            }
            break;
        case 2:
            if (Hanabi_Up(shellIndex)) {
                head.state = 3;
                // Every spark bursts from where the head stopped.
                for (int i = 0; i < head.sparkCount && i < kSparksPerShell; ++i) {
                    // Only positions are copied; speed, direction, colour and life were already
                    // set by Hanabi_Init.
                    HanabiSpark& s = shell[i];
                    s.x = head.x;
                    s.y = head.y;
                    s.z = head.z;
                    s.prevX = head.prevX;
                    s.prevY = head.prevY;
                    s.prevZ = head.prevZ;
                }
            }
            break;
        case 3:
            if (Hanabi_Bomb(shellIndex)) {
                head.state = 4;
                head.counter = std::rand() % 100;
            }
            break;
        case 4:
            if (Hanabi_Wait(shellIndex)) {
                head.state = 0;
                return 1;
            }
            break;
        default:
            break;
    }
    return 0;
}

// Counts down before testing, so a counter of 0 ends on the first call and 99 on the hundredth.
bool Hanabi_Wait(int shellIndex) {
    HanabiSpark& head = Hanabi[shellIndex][0];
    --head.counter;
    return head.counter < 0;
}

bool Hanabi_Up(int shellIndex) {
    HanabiSpark& head = Hanabi[shellIndex][0];
    // The old place is saved before the move because HanabiDraw2 takes the streak's length from
    // the difference.
    head.prevX = head.x;
    head.prevY = head.y;
    head.prevZ = head.z;
    head.red = 1.0f;
    head.green = 0.0f;
    head.blue = 0.0f;
    head.y += head.speed;
    HanabiDraw2(shellIndex, 0);
    // A head starting at 0.4 drops below 0.005 after 16 frames, having climbed about 1.58 from the
    // water at -1 to roughly 0.58.
    head.speed = static_cast<float>(head.speed * 0.75);
    return head.speed < kRiseEndSpeed;
}

bool Hanabi_Bomb(int shellIndex) {
    HanabiSpark* shell = Hanabi[shellIndex];
    HanabiSpark& head = shell[0];
    soundTheBurst(head);

    const Decay decay = decayOf(head.kind);
    const bool keepsTrail = head.kind == 5;
    bool anyDrawn = false;
    // Starts at 1 because the head is not a spark; the second bound keeps the index inside the
    // table.
    for (int i = 1; i < head.sparkCount && i < kSparksPerShell; ++i) {
        HanabiSpark& s = shell[i];
        if (keepsTrail) {
            s.prevX = s.x;
            s.prevY = s.y;
            s.prevZ = s.z;
        }
        const double azimuth = s.azimuth * kPi / 180;
        const double elevation = s.elevation * kPi / 180;
        // Elevation splits the speed into level and upward parts, and azimuth turns the level
        // part: at elevation 90 the spark goes straight up. The move uses the speed from before
        // this frame's slowing.
        s.x = static_cast<float>(s.x + s.speed * std::cos(azimuth) * std::cos(elevation));
        s.y = static_cast<float>(s.y + s.speed * std::sin(elevation));
        s.z = static_cast<float>(s.z + s.speed * std::sin(azimuth) * std::cos(elevation));
        s.speed = static_cast<float>(s.speed * decay.keep);
        s.life -= 1;
        s.y = static_cast<float>(s.y - decay.fall);
        // Life is reduced before this test, so a life of 10 is drawn for 9 frames. Burnt-out
        // sparks keep moving unseen, and the burst ends on the first frame that draws none.
        if (s.life > 0) {
            HanabiDraw(shellIndex, i);
            anyDrawn = true;
        }
    }
    return !anyDrawn;
}

void Hanabi_End() {
    // The burst sound is released before the device closes under it.
    sound::SoundEnd();
    // Cleared so that a later burst does not try to end a sound already released.
    nowPlay = 0;
    sound::SoundEngineClear();
}

}  // namespace fireworks
