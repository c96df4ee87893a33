// SPDX-License-Identifier: MIT
#include "fish_scene.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include <saverkit/sound.h>

#include "fish_settings.h"
#include "lumora/module_support.h"
#include "object_layer.h"
#include "texture_cache.h"

namespace aquarium {

namespace channel = saverkit::sound::channel;

FishPref savedata;
float fogColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
saverkit::point cam = {0.0f, 0.0f, 2.0f};
saverkit::point camd = {0.0f, 0.0f, 0.0f};
saverkit::point upv = {0.0f, 1.0f, 0.0f};
// Sounds are numbered from 1, so entry 0 stays unused; -1 marks a sound that is not loaded.
int sound[kSoundCount + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {
bool texturesMade = false;
}  // namespace

// The Tank switch is the master: with it at 0, the Creatures switch has no effect.
bool creaturesFogged() {
    return savedata.fog(FogSwitch::Tank) != 0 && savedata.fog(FogSwitch::Creatures) != 0;
}

void Init() {
    fogColor[0] = savedata.red();
    fogColor[1] = savedata.green();
    fogColor[2] = savedata.blue();

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();

    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    // Sprites are wound counter-clockwise and mirrored through their texture
    // coordinates only, so culling never removes one.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, -3.2f);
    glFogf(GL_FOG_END, 10.0f);
    glFogfv(GL_FOG_COLOR, fogColor);

    glClear(GL_COLOR_BUFFER_BIT | GL_ACCUM_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    upv = {0.0f, 1.0f, 0.0f};
    cam = {0.0f, 0.0f, 2.0f};
    camd = {0.0f, 0.0f, 0.0f};

    forgetKeptFrameTextures();  // any left belong to a context that is gone
    glGenTextures(kTextureNames, fish_texture);
    texturesMade = true;
    std::memset(frameTextureFilled, 0, sizeof frameTextureFilled);
    forgetObjectPictures();

    channel::SoundEngineInit();
    const Bundle bundle = bundleForClass();
    // The volume is handed over truncated; a stored value beyond the 16-bit
    // scale (or not a number) is held within it rather than converted blindly.
    const int volume = !(gVolume == gVolume)   ? 0
                       : gVolume >= 32767.0f  ? 32767
                       : gVolume <= -32768.0f ? -32768
                                              : static_cast<int>(gVolume);
    for (int n = 1; n <= kSoundCount; ++n) {
        char name[4];
        std::snprintf(name, sizeof name, "%02d", n);
        const std::optional<std::string> path = bundle.pathForResource(name, "mp3");
        sound[n] = path ? channel::SoundInitByNSString(*path, volume) : -1;
    }
}

void End() {
    if (texturesMade) {
        deleteKeptFrameTextures();
        glDeleteTextures(kTextureNames, fish_texture);
        std::memset(fish_texture, 0, sizeof fish_texture);
        texturesMade = false;
    }
    std::memset(frameTextureFilled, 0, sizeof frameTextureFilled);
    forgetObjectPictures();
    for (int n = 1; n <= kSoundCount; ++n) {
        if (sound[n] != -1) channel::SoundEnd(sound[n]);
        sound[n] = -1;
    }
    channel::SoundEngineClear();
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

// With the camera at z = 2 facing the origin, scene z 1 to -3 falls exactly between the near and
// far planes, 1 and 5. It leaves the modelview matrix selected and reset, so a camera transform
// must be applied after it.
void setProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The same box for every viewport: the 4:3 scene stretches to the view.
    glOrtho(-2.5, 2.5, -1.875, 1.875, 1.0, 5.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace aquarium
