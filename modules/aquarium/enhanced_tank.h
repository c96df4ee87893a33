// SPDX-License-Identifier: MIT
#pragma once
#include <lumora/display_frame.h>
#include <lumora/glow.h>
#include <lumora/look_pipeline.h>

#include <vector>

#include "backdrop_picture.h"
#include "creature_cover.h"
#include "creature_pictures.h"
#include "creature_shading.h"
#include "creature_tracks.h"
#include "picture_target.h"
#include "water_layers.h"
#include "water_palette.h"

// The tank in the enhanced look: drawn at the display's rate from the
// creatures' recent ticks, in the tank's proportions at any picture shape,
// with water, light and a smooth backdrop. It reads the engine's state and
// textures and changes neither.
namespace aquarium {

class EnhancedTank {
public:
    EnhancedTank() = default;
    EnhancedTank(const EnhancedTank&) = delete;
    EnhancedTank& operator=(const EnhancedTank&) = delete;

    // After the engine's set-up, with its GL context current: the water's
    // colours and the backdrop of the object scene just read.
    void setUp();
    // Frees the GL objects and gives the engine's picture loads back; the
    // context must be current.
    void release();
    // After every engine tick.
    void recordTick();
    // One picture into the current framebuffer of `pipeline`'s size.
    void draw(const DisplayFrame& frame, LookPipeline& pipeline);

private:
    // The still part of the picture (the water's gradient and the backdrop),
    // drawn once into a picture of its own and copied in every frame.
    void bakeStillWater(const WaterView& view, int width, int height);
    void drawBackdrop(const WaterView& view) const;
    // The rays and the caustics over the water drawn so far.
    void drawLight(const WaterView& view, double seconds) const;
    void drawObjects(int pass) const;
    void drawCreatures(double time, const WaterView& view);
    void drawCreature(const CreaturePose& pose, int frame, float angle, float opacity, bool shaded);
    bool drawBlendedCreature(const CreaturePose& pose, const WaterColour& haze, float clearness);
    // The rows of a creature's square that fall on whole blocks of the
    // pixels the renderer shades together: from square height `origin`,
    // `step` high (0 when they cannot be found).
    void shadedRows(const CreaturePose& pose, float scale, float* origin, float* step) const;

    WaterPalette palette_{};
    unsigned stillFramebuffer_ = 0, stillColour_ = 0;
    int stillWidth_ = 0, stillHeight_ = 0;
    bool stillHasClassic_ = false;  // it shows the engine's copy of the backdrop
    bool stillSmooth_ = false;      // it shows the smooth backdrop
    // The still picture with the light over it, as last drawn.
    PictureTarget litWater_;
    double litSeconds_ = 0;
    CreaturePictures pictures_;
    WaterLayers water_;
    BackdropTexture backdrop_;
    CreatureTracks tracks_;
    GlowSprites particles_;
    unsigned smoothSampler_ = 0, blendSampler_ = 0;
    CreatureShading shading_;
    std::vector<SquareRect> cover_;  // scratch: the rectangles of one creature
    // This picture's transforms and viewport, for shadedRows.
    float rowsModelview_[16] = {}, rowsProjection_[16] = {};
    int rowsBottom_ = 0, rowsHeight_ = 0;
};

}  // namespace aquarium
