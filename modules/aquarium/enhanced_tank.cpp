// SPDX-License-Identifier: MIT
#include "enhanced_tank.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include <lumora/aspect_projection.h>

#include "creature_cover.h"
#include "fish_draw.h"
#include "fish_scene.h"
#include "fish_settings.h"
#include "object_layer.h"
#include "texture_cache.h"

namespace aquarium {

namespace {

// The tank's own view box; the enhanced look fills the picture with it,
// cutting its longer side rather than stretching it.
constexpr ViewVolume kTankVolume{-2.5, 2.5, -1.875, 1.875, 1.0, 5.0};

// How long the lit water's picture is shown before it is drawn again, in
// the tank's seconds: a little under a thirtieth of a second, so that at 60
// pictures a second it is drawn for every other one.
constexpr double kLightInterval = 0.030;

// The scene's fog, as the engine sets it up.
constexpr float kSceneFogStart = -3.2f, kSceneFogEnd = 10.0f;
// The tank's own water: the farthest creatures keep a little over half
// their colour, the nearest all of it.
constexpr float kLightHazeStart = 1.0f, kLightHazeEnd = 9.9f;

void setFog(bool on, float start, float end, const WaterColour& colour) {
    if (!on) {
        glDisable(GL_FOG);
        return;
    }
    const float c[4] = {colour.r, colour.g, colour.b, 1.0f};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
    glFogfv(GL_FOG_COLOR, c);
}

// The shared square of the creature and object pictures.
void square(float left, float right, float bottom, float top) {
    glBegin(GL_QUADS);
    glTexCoord2f(left, bottom);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(right, bottom);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(right, top);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(left, top);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
}

bool objectFogged(int index) {
    if (savedata.fog(FogSwitch::Tank) == 0) return false;
    const FogSwitch group = index < kFirstPictureRecord ? FogSwitch::Backdrop : FogSwitch::Pictures;
    return fogSwitchOn(group, savedata.fog(group));
}

}  // namespace

void EnhancedTank::setUp() {
    release();
    palette_ = waterPalette(savedata);
    water_.setUp();
    backdrop_.load();
    tracks_.clear();
    pictures_.install();
    // The engine's pictures are made for its classic drawing (nearest
    // texels); this look samples them smoothly without changing them.
    glGenSamplers(1, &smoothSampler_);
    glSamplerParameteri(smoothSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(smoothSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(smoothSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(smoothSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Two pictures drawn as one cover the rectangle round both: beyond its
    // own, each picture reads as clear water.
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGenSamplers(1, &blendSampler_);
    glSamplerParameteri(blendSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(blendSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(blendSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glSamplerParameteri(blendSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glSamplerParameterfv(blendSampler_, GL_TEXTURE_BORDER_COLOR, clear);
}

void EnhancedTank::release() {
    pictures_.release();
    litWater_.release();
    water_.release();
    backdrop_.release();
    if (stillFramebuffer_ != 0) glDeleteFramebuffers(1, &stillFramebuffer_);
    if (stillColour_ != 0) glDeleteTextures(1, &stillColour_);
    stillFramebuffer_ = stillColour_ = 0;
    stillWidth_ = stillHeight_ = 0;
    stillSmooth_ = stillHasClassic_ = false;
    if (smoothSampler_ != 0) glDeleteSamplers(1, &smoothSampler_);
    if (blendSampler_ != 0) glDeleteSamplers(1, &blendSampler_);
    smoothSampler_ = blendSampler_ = 0;
    shading_.release();
}

void EnhancedTank::recordTick() { tracks_.record(fishdata, activeSlotCount()); }

void EnhancedTank::draw(const DisplayFrame& frame, LookPipeline& pipeline) {
    // The tank's whole width always shows, where creatures come and go: a
    // picture wider than the tank cuts its top and bottom, a narrower one
    // shows more water above and below it.
    const bool wider = static_cast<double>(pipeline.width()) * (kTankVolume.top - kTankVolume.bottom) >=
                       static_cast<double>(pipeline.height()) * (kTankVolume.right - kTankVolume.left);
    const ViewVolume volume = fitViewVolume(kTankVolume, pipeline.width(), pipeline.height(),
                                            wider ? AspectFit::Cover : AspectFit::Contain);
    loadOrtho(volume);
    gluLookAt(cam.x, cam.y, cam.z, camd.x, camd.y, camd.z, upv.x, upv.y, upv.z);
    const WaterView view{volume.left, volume.right, volume.bottom, volume.top};
    const double time = static_cast<double>(tracks_.ticks()) + frame.phase;
    const double seconds = time * frame.interval;

    const int width = pipeline.width(), height = pipeline.height();
    // The still picture is drawn again when the backdrop it shows changes:
    // the engine's copy arriving, then the smooth one.
    const bool smoothArrived = backdrop_.takeDecoded();
    const bool classicShows = !stillSmooth_ && !backdrop_.loaded() && objectPictureLoaded(kBackdropRecord);
    bool stillChanged = false;
    if (stillWidth_ != width || stillHeight_ != height || smoothArrived || classicShows != stillHasClassic_) {
        bakeStillWater(view, width, height);
        stillHasClassic_ = classicShows;
        stillChanged = true;
    }
    GLint target = 0, source = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &source);
    if (stillFramebuffer_ != 0 && litWater_.ready(width, height)) {
        // The light moves less than a pixel in a thirtieth of a second: the
        // lit water is drawn afresh about that often and copied in between.
        if (stillChanged || !(seconds >= litSeconds_ && seconds - litSeconds_ < kLightInterval)) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, litWater_.framebuffer());
            glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            drawLight(view, seconds);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
            litSeconds_ = seconds;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, litWater_.framebuffer());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(source));
    } else if (stillFramebuffer_ != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(source));
        drawLight(view, seconds);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        water_.drawGradient(palette_, view);
        drawBackdrop(view);
        drawLight(view, seconds);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindSampler(0, smoothSampler_);
    drawObjects(0);
    drawCreatures(time, view);
    drawObjects(1);
    glBindSampler(0, 0);
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);

    particles_.clear();
    water_.addParticles(palette_, view, seconds, &particles_);
    pipeline.drawSprites(particles_);
}

void EnhancedTank::drawLight(const WaterView& view, double seconds) const {
    glEnable(GL_BLEND);
    water_.drawRays(palette_, view, seconds);
    water_.drawCaustics(palette_, view, seconds);
}

void EnhancedTank::bakeStillWater(const WaterView& view, int width, int height) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (stillFramebuffer_ == 0) {
        glGenFramebuffers(1, &stillFramebuffer_);
        glGenTextures(1, &stillColour_);
    }
    glBindTexture(GL_TEXTURE_2D, stillColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stillFramebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stillColour_, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // No picture of its own: the still water is drawn every frame instead.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glDeleteFramebuffers(1, &stillFramebuffer_);
        glDeleteTextures(1, &stillColour_);
        stillFramebuffer_ = stillColour_ = 0;
        stillWidth_ = width;
        stillHeight_ = height;
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    water_.drawGradient(palette_, view);
    glBindSampler(0, smoothSampler_);
    drawBackdrop(view);
    glBindSampler(0, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    stillWidth_ = width;
    stillHeight_ = height;
    // Kept only for a frame that could not copy it.
    stillSmooth_ = backdrop_.loaded();
    if (stillFramebuffer_ != 0 && stillSmooth_) backdrop_.release();
}

void EnhancedTank::drawBackdrop(const WaterView& view) const {
    const ObjectRecord record = savedata.record(kBackdropRecord);
    if (record.inUse == 0) return;
    setFog(objectFogged(kBackdropRecord), kSceneFogStart, kSceneFogEnd, palette_.middle);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPushMatrix();
    if (backdrop_.loaded()) {
        // The whole picture, cropped to its shape; rows run from the top.
        const double width = view.right - view.left, height = view.top - view.bottom;
        const CoverCrop crop = coverCrop(backdrop_.aspect(), width / height);
        glBindTexture(GL_TEXTURE_2D, backdrop_.name());
        glTranslated((view.left + view.right) / 2, (view.bottom + view.top) / 2, record.z);
        glScaled(width / 2, height / 2, 1.0);
        square(crop.u0, crop.u1, crop.v1, crop.v0);
    } else if (objectPictureLoaded(kBackdropRecord)) {
        // The engine's own copy, placed as the classic drawing places it.
        glBindTexture(GL_TEXTURE_2D, fish_texture[kObjectTextureBase + kBackdropRecord]);
        glTranslatef(record.x, record.y, record.z);
        glScalef(record.size, record.size, 1.0f);
        square(0.0f, 1.0f, 1.0f, 0.0f);
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
}

void EnhancedTank::drawObjects(int pass) const {
    for (int index : objectDrawOrder()) {
        if (index < kFirstPictureRecord) continue;  // the backdrop is drawn with the water
        const ObjectRecord r = savedata.record(index);
        if (r.inUse == 0 || !drawnInPass(index, r.z, pass) || !objectPictureLoaded(index)) continue;
        setFog(objectFogged(index), kSceneFogStart, kSceneFogEnd, palette_.middle);
        glBindTexture(GL_TEXTURE_2D, fish_texture[kObjectTextureBase + index]);
        glPushMatrix();
        glTranslatef(r.x, r.y, r.z);
        glScalef(r.size, r.size, 1.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        square(0.0f, 1.0f, 1.0f, 0.0f);
        glPopMatrix();
    }
}

// One creature picture at a pose, placed as the classic drawing places it,
// but only the bands of its square that show anything. With `shaded` the
// creature program is current and set for this creature; otherwise the
// fixed-function state (fog) is.
void EnhancedTank::drawCreature(const CreaturePose& pose, int frame, float angle, float opacity, bool shaded) {
    const CreaturePicture* picture = pictures_.find(frame);
    if (picture == nullptr || picture->bands.empty()) return;
    glBindTexture(GL_TEXTURE_2D, picture->texture);
    glPushMatrix();
    glTranslatef(pose.x, pose.y, pose.z);
    const float tilt = pose.kind == kKindShark ? sharkTilt(angle) : 0.0f;
    if (tilt != 0.0f) glRotatef(tilt, 0.0f, 0.0f, 1.0f);
    const float s = spriteScale(pose.kind, pose.z);
    glScalef(s, s, 1.0f);
    if (!shaded) glColor4f(1.0f, 1.0f, 1.0f, opacity);
    const bool mirrored = spriteMirrored(angle);
    // Tilted, the bands' shared edges no longer fall on rows of pixels and
    // could leave a pixel drawn twice or not at all where two meet: the
    // picture is drawn as the one rectangle round them instead.
    float origin = 0, step = 0;
    if (tilt != 0.0f) {
        pictureCover(*picture, mirrored, true, &cover_);
    } else {
        shadedRows(pose, s, &origin, &step);
        rowCover(*picture, mirrored, nullptr, false, origin, step, &cover_);
    }
    glBegin(GL_QUADS);
    for (const SquareRect& r : cover_) {
        const float xs[4] = {r.x0, r.x1, r.x1, r.x0}, ys[4] = {r.y0, r.y0, r.y1, r.y1};
        // Counter-clockwise from the lower left, mirrored or not.
        for (int k = 0; k < 4; ++k) {
            float u = 0, v = 0;
            pictureTexel(*picture, mirrored, xs[k], ys[k], &u, &v);
            glTexCoord2f(u, v);
            glVertex2f(xs[k], ys[k]);
        }
    }
    glEnd();
    glPopMatrix();
}

// A picture fading into the next one, both in one pass: every pixel either
// of them shows is drawn once, with both mixed in the program. False when
// that cannot be done (no program); nothing is drawn then.
bool EnhancedTank::drawBlendedCreature(const CreaturePose& pose, const WaterColour& haze, float clearness) {
    const CreaturePicture* a = pictures_.find(pose.frame);
    const CreaturePicture* b = pictures_.find(pose.nextFrame);
    if (a == nullptr || b == nullptr || !shading_.beginBlend()) return false;
    shading_.setBlend(haze, clearness, pose.opacity, pose.blend);
    const float tiltA = pose.kind == kKindShark ? sharkTilt(pose.angle) : 0.0f;
    const float tiltB = pose.kind == kKindShark ? sharkTilt(pose.nextAngle) : 0.0f;
    const float turn = tiltB - tiltA;
    const bool mirroredA = spriteMirrored(pose.angle), mirroredB = spriteMirrored(pose.nextAngle);
    const float s = spriteScale(pose.kind, pose.z);
    if (tiltA != 0.0f || tiltB != 0.0f) {
        blendCover(*a, mirroredA, *b, mirroredB, turn, true, &cover_);
    } else {
        float origin = 0, step = 0;
        shadedRows(pose, s, &origin, &step);
        rowCover(*a, mirroredA, b, mirroredB, origin, step, &cover_);
    }
    if (cover_.empty()) return true;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, b->texture);
    glBindSampler(1, blendSampler_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, a->texture);
    glBindSampler(0, blendSampler_);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    glTranslatef(pose.x, pose.y, pose.z);
    if (tiltA != 0.0f) glRotatef(tiltA, 0.0f, 0.0f, 1.0f);
    glScalef(s, s, 1.0f);
    glBegin(GL_QUADS);
    for (const SquareRect& r : cover_) {
        const float xs[4] = {r.x0, r.x1, r.x1, r.x0}, ys[4] = {r.y0, r.y0, r.y1, r.y1};
        for (int k = 0; k < 4; ++k) {
            float ua = 0, va = 0, ub = 0, vb = 0, bx = 0, by = 0;
            pictureTexel(*a, mirroredA, xs[k], ys[k], &ua, &va);
            turnedPoint(turn, xs[k], ys[k], &bx, &by);
            pictureTexel(*b, mirroredB, bx, by, &ub, &vb);
            glTexCoord4f(ua, va, ub, vb);
            glVertex2f(xs[k], ys[k]);
        }
    }
    glEnd();
    glPopMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindSampler(0, smoothSampler_);
    glActiveTexture(GL_TEXTURE1);
    glBindSampler(1, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// The software renderer shades pixels in blocks four rows high, the whole
// block when any pixel of it is covered: a creature drawn in bands that
// start and end anywhere has most of its blocks shaded only in part. Rows
// of the cover that begin and end on those blocks' edges, a few blocks
// high, shade fewer pixels in all though each row is as wide as the widest
// band it meets.
constexpr float kShadedRows = 16.0f;  // pixels

void EnhancedTank::shadedRows(const CreaturePose& pose, float scale, float* origin, float* step) const {
    // The height in the framebuffer, in pixels, of a point of the tank.
    auto pixelY = [this](float x, float y, float z) {
        const float* p = rowsProjection_;
        const float* m = rowsModelview_;
        const float ex = m[0] * x + m[4] * y + m[8] * z + m[12];
        const float ey = m[1] * x + m[5] * y + m[9] * z + m[13];
        const float ez = m[2] * x + m[6] * y + m[10] * z + m[14];
        const float ew = m[3] * x + m[7] * y + m[11] * z + m[15];
        const float cy = p[1] * ex + p[5] * ey + p[9] * ez + p[13] * ew;
        const float cw = p[3] * ex + p[7] * ey + p[11] * ez + p[15] * ew;
        return static_cast<float>(rowsBottom_) + (cy / cw + 1.0f) * 0.5f * static_cast<float>(rowsHeight_);
    };
    const float centre = pixelY(pose.x, pose.y, pose.z);
    const float perUnit = pixelY(pose.x, pose.y + scale, pose.z) - centre;  // pixels per unit of the square
    *origin = 0;
    *step = 0;  // no rows to follow: the picture's own bands
    if (!(std::fabs(perUnit) > 1e-3f) || rowsHeight_ <= 0) return;
    *origin = (std::floor(centre / kShadedRows) * kShadedRows - centre) / perUnit;
    *step = kShadedRows / std::fabs(perUnit);
}

void EnhancedTank::drawCreatures(double time, const WaterView& view) {
    std::array<CreaturePose, 2 * kFishSlots> poses;
    const int n = tracks_.poses(
        time, [this](int frame) { return pictures_.has(frame); }, &poses);
    // Back to front; creatures at one depth keep their slot order.
    std::stable_sort(poses.begin(), poses.begin() + n,
                     [](const CreaturePose& a, const CreaturePose& b) { return a.z < b.z; });
    // The eye's distance to a creature, as fog measures it: along the view.
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    std::copy(modelview, modelview + 16, rowsModelview_);
    glGetFloatv(GL_PROJECTION_MATRIX, rowsProjection_);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    rowsBottom_ = viewport[1];
    rowsHeight_ = viewport[3];
    const double height = view.top - view.bottom;
    for (int k = 0; k < n; ++k) {
        const CreaturePose& pose = poses[static_cast<std::size_t>(k)];
        // Hazed towards the water just behind the creature.
        const WaterColour behind = waterAt(palette_, static_cast<float>((pose.y - view.bottom) / height));
        bool hazed = true;
        float start = 0, end = 0;
        switch (palette_.haze) {
            case WaterPalette::Haze::None: hazed = false; break;
            case WaterPalette::Haze::Light: start = kLightHazeStart, end = kLightHazeEnd; break;
            case WaterPalette::Haze::SceneFog: start = kSceneFogStart, end = kSceneFogEnd; break;
        }
        const float distance =
            std::fabs(modelview[2] * pose.x + modelview[6] * pose.y + modelview[10] * pose.z + modelview[14]);
        const float clearness = hazed ? hazeClearness(start, end, distance) : 1.0f;
        const bool fading = pose.nextFrame >= 0 && pose.blend > 0.0f;
        if (fading && drawBlendedCreature(pose, behind, clearness)) continue;
        const bool shaded = shading_.beginSingle();
        if (shaded) {
            glDisable(GL_FOG);
            shading_.setSingle(behind, clearness, pose.opacity);
        } else {
            setFog(hazed, start, end, behind);
        }
        drawCreature(pose, pose.frame, pose.angle, pose.opacity, shaded);
        if (fading) {
            if (shaded) shading_.setSingle(behind, clearness, pose.opacity * pose.blend);
            drawCreature(pose, pose.nextFrame, pose.nextAngle, pose.opacity * pose.blend, shaded);
        }
    }
    CreatureShading::finish();
}

}  // namespace aquarium
