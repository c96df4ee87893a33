// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "lumora/display_frame.h"
#include "lumora/glow.h"

// The shared drawing stages of the enhanced look, one pipeline per view (its
// GL objects live in the view's context). Every stage is made the first time
// a module uses it and costs nothing before: a module that draws straight
// into the view's picture pays for none of them.
//
// A frame of a module that uses the offscreen scene:
//   pipeline.beginScene({...});    // float picture, cleared or faded (trails)
//   ... GL drawing, drawSprites, drawLines ...
//   pipeline.setBloom({...});      // optional
//   (the view calls finishScene after drawEnhanced: multisample resolve,
//    bloom, tone mapping into the picture the host shows)

struct SceneSettings {
    // Colour with more than 8 bits a channel (half floats), so light can add
    // up past 1 and be rolled off by the tone mapping. False: 8 bits.
    bool highRange = true;
    // Multisampled edges: 0 (none), 2 or 4 samples a pixel (more are capped
    // at what the driver offers).
    int samples = 0;
    bool depth = false;  // a depth buffer, cleared every frame
    float clearRed = 0, clearGreen = 0, clearBlue = 0;
    // Trails: seconds in which what was drawn before fades to half, instead
    // of being cleared. 0 clears every frame. The fade follows the time
    // between pictures, so trails are as long at 30 as at 60 pictures a second.
    double trailHalfLife = 0;
};

struct BloomSettings {
    // How much of the halo is added back; 0 turns bloom off.
    float strength = 0;
    // Scene brightness from which light bleeds (1: only what is brighter
    // than full white; lower values let more of the picture glow).
    float threshold = 1.0f;
};

struct ToneMapping {
    // The scene is multiplied by this before the curve.
    float exposure = 1.0f;
    // Values up to the knee pass unchanged; above it they roll off smoothly
    // towards 1 instead of clipping.
    float knee = 0.8f;
};

class LookPipeline {
public:
    LookPipeline();
    ~LookPipeline();  // frees its GL objects: the view's context must be current
    LookPipeline(const LookPipeline&) = delete;
    LookPipeline& operator=(const LookPipeline&) = delete;

    // The picture's size in pixels and when this picture falls (set by the
    // view before each enhanced drawing).
    int width() const { return width_; }
    int height() const { return height_; }
    const DisplayFrame& frame() const { return frame_; }
    // Pixels per point of a 720-line picture: line widths and sprite sizes
    // given in pixels scale by this to look alike at every size.
    double pixelScale() const { return height_ / 720.0; }

    // Draws the rest of the frame into the offscreen scene, with a clean GL
    // state: identity matrices, the whole picture as viewport, no blending,
    // depth test, texturing, lighting or fog.
    void beginScene(const SceneSettings& settings = {});
    bool inScene() const { return inScene_; }
    void setBloom(const BloomSettings& bloom) { bloom_ = bloom; }
    void setToneMapping(const ToneMapping& tone) { tone_ = tone; }
    // Resolves the scene, adds its bloom and tone-maps it into the view's
    // picture. The view calls it after the enhanced drawing if the module has
    // not; without a scene it does nothing.
    void finishScene();

    // Glow stages; usable with or without a scene.
    void drawSprites(const GlowSprites& sprites);
    void drawLines(const FeatheredLines& lines);

    // The classic picture the engine keeps drawing out of sight, as a texture
    // (0 when the module steps its engine without drawing).
    unsigned classicPicture() const;
    // Covers the current target with the classic picture, scaled by brightness.
    void drawClassicPicture(float brightness = 1);

    // A layer that keeps what is drawn into it from one picture to the next,
    // for a module whose picture builds up over engine frames: it paints
    // what the engine added into the layer, then covers its picture with the
    // layer and draws what moves on top. The layer has the picture's size
    // and 8 bits a channel; it starts filled with its clear colour, and
    // again whenever the picture's size changes or after clearKeptLayer.
    // beginKeptLayer makes it the target with a clean GL state (false when
    // it cannot be made); endKeptLayer returns to the scene, or to the
    // view's picture outside a scene.
    bool beginKeptLayer();
    void endKeptLayer();
    void drawKeptLayer();
    void clearKeptLayer(float red = 0, float green = 0, float blue = 0);

    // For the view: the picture of this frame and the framebuffer that shows it.
    void beginFrame(int width, int height, unsigned viewFramebuffer, const DisplayFrame& frame);
    void endFrame();
    // For the view: binds the hidden classic picture (made or resized as
    // needed); false when it cannot be made.
    bool bindClassicPicture(int width, int height, int depthBits);

private:
    bool bloomPasses();

    struct Resources;
    std::unique_ptr<Resources> gl_;
    int width_ = 0, height_ = 0;
    unsigned viewFramebuffer_ = 0;
    DisplayFrame frame_;
    SceneSettings scene_;
    BloomSettings bloom_;
    ToneMapping tone_;
    bool inScene_ = false;
};
