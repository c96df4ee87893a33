// SPDX-License-Identifier: MIT
#include "lumora/look_pipeline.h"

#include <algorithm>
#include <cmath>

#include "look_resources.h"
#include "lumora/gl_driver.h"

namespace {
// A clean state for a pass or a scene: nothing enabled that the engine might
// have left on.
void resetDrawingState(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // The texture matrix is reset only for the active texture unit. The mode ends on modelview,
    // which is what scene code usually expects to change.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
}

void bindTexture(int unit, GLuint texture) {
    // The unit stays active afterwards, so callers that bind several units finish with unit 0.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Covers the current target with a texture scaled by brightness, blended as
// the caller's state says or replacing what is there, leaving the matrices and
// the enables as they were.
void coverWithTexture(GLuint texture, float brightness, bool replace) {
    if (!texture) return;
    // The matrices are read back and reloaded instead of pushed, since the projection stack is
    // only guaranteed to hold two entries and the caller may have used them.
    GLfloat projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    if (replace) glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Modulating multiplies the texture by the colour: at brightness 0.5 a red of 0.8 is drawn as
    // 0.4. The alpha stays the texture's own, for callers that blend.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(brightness, brightness, brightness, 1);
    drawFullPictureQuad();
    glPopAttrib();
    // Matrices are not part of the attributes popped above, so they are put back by hand. The
    // matrix mode is not saved either and ends on modelview.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
}

// One pass from a texture into a target through a shader.
void runPass(const LookShader& shader, GLuint source, const RenderTarget& into) {
    // The caller sets the shader's other uniforms beforehand. The source must not be the texture
    // of the target, as reading a texture while drawing into it is undefined. The program and the
    // target stay bound.
    into.bind();
    glViewport(0, 0, into.width, into.height);
    glUseProgram(shader.program);
    glUniform1i(shader.uniform("source"), 0);
    bindTexture(0, source);
    drawFullPictureQuad();
}
}  // namespace

void LookPipeline::Resources::releaseAll() {
    // Deleting needs a current context of the driver that made the objects, which is why the
    // destructor compares generations first.
    classic.release();
    sceneSamples.release();
    scene.release();
    kept.release();
    for (RenderTarget& t : bloomQuarter) t.release();
    for (RenderTarget& t : bloomEighth) t.release();
    brightDownsample.release();
    downsample.release();
    blur.release();
    toneMap.release();
    if (falloffTexture) glDeleteTextures(1, &falloffTexture);
    falloffTexture = 0;
}

void LookPipeline::Resources::forgetAll() {
    // Nothing is deleted here: the old names mean nothing to the new driver, or may already name
    // other objects there. The fresh state also marks the kept layer for clearing and ends any
    // trail. The generation is carried over because the caller is the one to update it.
    const unsigned long keep = generation;
    *this = Resources{};
    generation = keep;
}

LookPipeline::LookPipeline() : gl_(std::make_unique<Resources>()) { gl_->generation = glDriverGeneration(); }

LookPipeline::~LookPipeline() {
    if (gl_->generation == glDriverGeneration()) gl_->releaseAll();
}

void LookPipeline::beginFrame(int width, int height, unsigned viewFramebuffer, const DisplayFrame& frame) {
    // Objects made by a driver that is gone went with its contexts.
    if (gl_->generation != glDriverGeneration()) {
        gl_->forgetAll();
        gl_->generation = glDriverGeneration();
    }
    width_ = width;
    height_ = height;
    viewFramebuffer_ = viewFramebuffer;
    frame_ = frame;
    // Scene, bloom and tone settings last for one frame only, so a module has to ask for them
    // again after each beginFrame.
    inScene_ = false;
    bloom_ = {};
    tone_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
    resetDrawingState(width_, height_);
}

void LookPipeline::endFrame() {
    // A scene the module left open is finished here, otherwise its picture would never reach the
    // view.
    if (inScene_) finishScene();
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
}

bool LookPipeline::bindClassicPicture(int width, int height, int depthBits) {
    // The same check as in beginFrame, needed because this method takes its own size and can run
    // without a beginFrame before it.
    if (gl_->generation != glDriverGeneration()) {
        gl_->forgetAll();
        gl_->generation = glDriverGeneration();
    }
    if (!gl_->classic.ensure(width, height, GL_RGBA8, 0, depthBits)) return false;
    gl_->classic.bind();
    return true;
}

unsigned LookPipeline::classicPicture() const { return gl_->classic.color; }

void LookPipeline::drawClassicPicture(float brightness) { coverWithTexture(gl_->classic.color, brightness, false); }

bool LookPipeline::beginKeptLayer() {
    Resources& r = *gl_;
    // This has to be found out before ensure(), after which the layer would match in any case. A
    // newly made texture has undefined content and so must be cleared.
    const bool made = !r.kept.matches(width_, height_, GL_RGBA8, 0, 0);
    if (!r.kept.ensure(width_, height_, GL_RGBA8, 0, 0)) return false;
    r.kept.bind();
    // Matrices and enables set before this call are lost, and endKeptLayer resets them again on
    // the way out.
    resetDrawingState(width_, height_);
    if (made || r.keptNeedsClear) {
        glClearColor(r.keptClear[0], r.keptClear[1], r.keptClear[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        r.keptNeedsClear = false;
    }
    return true;
}

void LookPipeline::endKeptLayer() {
    // Drawing returns to where it was before the layer: the multisampled target if the scene has
    // samples, its texture if not, or the view when no scene is open.
    if (inScene_) {
        (scene_.samples > 0 ? gl_->sceneSamples : gl_->scene).bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
    }
    resetDrawingState(width_, height_);
}

void LookPipeline::drawKeptLayer() {
    const RenderTarget& kept = gl_->kept;
    // A layer that was never made, or was made for another picture size, is left out instead of
    // being stretched.
    if (!kept.framebuffer || kept.width != width_ || kept.height != height_) return;
    // A copy is much cheaper than a textured quad on a software renderer,
    // but cannot go into a multisampled target.
    GLint target = 0, sampleBuffers = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0) {
        // Blending is turned off for this quad so that it replaces the target just as the copy
        // below does.
        coverWithTexture(kept.color, 1, true);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets both the read and the draw side, so reads no longer come from
    // the kept layer.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void LookPipeline::clearKeptLayer(float red, float green, float blue) {
    // Only a note is made here. The clear happens in the next beginKeptLayer, and until then
    // drawKeptLayer still shows the old content.
    gl_->keptNeedsClear = true;
    gl_->keptClear[0] = red;
    gl_->keptClear[1] = green;
    gl_->keptClear[2] = blue;
}

void LookPipeline::beginScene(const SceneSettings& settings) {
    const GLenum format = settings.highRange ? GL_RGBA16F : GL_RGBA8;
    GLint maxSamples = 0;
    if (settings.samples > 0) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The driver's limit caps the request: 8 samples asked for with a limit of 4 gives 4. When
    // none are asked for the limit stays 0, and so does the result.
    const int samples = std::clamp(settings.samples, 0, static_cast<int>(maxSamples));
    const int depthBits = settings.depth ? 24 : 0;
    // Trails carry on only in a picture of the same shape as the last frame's.
    const bool sameShape = samples > 0 ? gl_->sceneSamples.matches(width_, height_, format, samples, depthBits)
                                       : gl_->scene.matches(width_, height_, format, 0, depthBits);
    // The shapes were compared before the ensure() calls below, because a picture remade there has
    // lost the last frame and there is nothing to fade.
    bool keep = settings.trailHalfLife > 0 && sameShape && gl_->sceneHoldsLastFrame;
    bool ok = true;
    if (samples > 0) {
        // The depth buffer belongs to the multisampled target, where the drawing takes place. The
        // plain scene only receives the finished colours, so it has none.
        ok = gl_->sceneSamples.ensure(width_, height_, format, samples, depthBits) &&
             gl_->scene.ensure(width_, height_, format, 0, 0);
    } else {
        gl_->sceneSamples.release();
        ok = gl_->scene.ensure(width_, height_, format, 0, depthBits);
    }
    // inScene_ is still false here, so finishScene will do nothing and the drawing already in the
    // view is left as it is.
    if (!ok) {
        // No offscreen picture: the module draws straight into the view's.
        glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
        return;
    }
    scene_ = settings;
    // The granted count replaces the requested one, since finishScene and endKeptLayer choose
    // their target by it.
    scene_.samples = samples;
    inScene_ = true;
    (samples > 0 ? gl_->sceneSamples : gl_->scene).bind();
    resetDrawingState(width_, height_);
    // Light added past 1 stays past 1 in a float picture.
    glClampColor(GL_CLAMP_VERTEX_COLOR, settings.highRange ? GL_FALSE : GL_TRUE);
    glClampColor(GL_CLAMP_FRAGMENT_COLOR, settings.highRange ? GL_FALSE : GL_TRUE);
    if (keep) {
        // Earlier frames fade by half every trailHalfLife seconds: the
        // picture is multiplied by the fade, and the clear colour blended in.
        const double elapsed = frame_.elapsed > 0 ? frame_.elapsed : frame_.interval;
        // With a half-life of 0.5 s and 0.25 s elapsed, the fade is about 0.707. The blend then
        // gives 0.707 of the old picture plus 0.293 of the clear colour, so trails last equally
        // long at any frame rate.
        const float fade = static_cast<float>(std::pow(0.5, elapsed / settings.trailHalfLife));
        glEnable(GL_BLEND);
        glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR);
        glBlendColor(1 - fade, 1 - fade, 1 - fade, 1);
        glColor4f(settings.clearRed, settings.clearGreen, settings.clearBlue, 1);
        drawFullPictureQuad();
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        // Only the colours carry over. The last frame's depths would hide new shapes that lie
        // behind the old ones.
        if (depthBits) glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(settings.clearRed, settings.clearGreen, settings.clearBlue, 1);
        glClear(GL_COLOR_BUFFER_BIT | (depthBits ? GL_DEPTH_BUFFER_BIT : 0));
    }
    gl_->sceneHoldsLastFrame = true;
}

void LookPipeline::finishScene() {
    // Without an open scene there is nothing to do, so endFrame can follow a call made earlier in
    // the frame.
    if (!inScene_) return;
    inScene_ = false;
    // The module's attributes come back at the end, but the matrices do not: they stay at the
    // identity set by the reset below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    resetDrawingState(width_, height_);
    // A shader with an ordinary sampler cannot read the multisampled target, so its samples are
    // first merged into the scene texture.
    if (scene_.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->sceneSamples.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl_->scene.framebuffer);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // If the halo cannot be made, bloom turns false and the tone mapping goes on without it.
    const bool bloom = bloom_.strength > 0 && bloomPasses();
    if (!gl_->toneMap.ensure(look_shaders::kToneMap)) {
        // Without shaders the scene is copied as it is (clipped at white).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->scene.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, viewFramebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
        glViewport(0, 0, width_, height_);
        const LookShader& shader = gl_->toneMap;
        glUseProgram(shader.program);
        glUniform1i(shader.uniform("scene"), 0);
        glUniform1i(shader.uniform("bloomNear"), 1);
        glUniform1i(shader.uniform("bloomFar"), 2);
        // A strength of 0 keeps the shader from reading the bloom textures, which matches the
        // texture 0 bound to both units below.
        glUniform1f(shader.uniform("bloomStrength"), bloom ? bloom_.strength : 0.0f);
        glUniform1f(shader.uniform("exposure"), tone_.exposure);
        glUniform1f(shader.uniform("knee"), std::clamp(tone_.knee, 0.0f, 1.0f));
        // Units are bound from 2 down to 0, so that unit 0 is the active one for whatever draws
        // next.
        bindTexture(2, bloom ? gl_->bloomEighth[0].color : 0);
        bindTexture(1, bloom ? gl_->bloomQuarter[0].color : 0);
        bindTexture(0, gl_->scene.color);
        drawFullPictureQuad();
        glUseProgram(0);
        // The scene and bloom textures are unbound because later frames draw into them again.
        bindTexture(2, 0);
        bindTexture(1, 0);
        bindTexture(0, 0);
    }
    glPopAttrib();
    // The framebuffer binding is not part of the attribute stack, so glPopAttrib does not bring it
    // back.
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
}

bool LookPipeline::bloomPasses() {
    Resources& r = *gl_;
    // On success the halos lie in the first target of each pair. On false the caller draws the
    // picture without them.
    if (!r.brightDownsample.ensure(look_shaders::kBrightDownsample) || !r.downsample.ensure(look_shaders::kDownsample) ||
        !r.blur.ensure(look_shaders::kBlur))
        return false;
    // The halo is built at a quarter and an eighth of the picture's size:
    // a blur there reaches far for a sixteenth of the work.
    const int qw = std::max(1, width_ / 4), qh = std::max(1, height_ / 4);
    const int ew = std::max(1, qw / 2), eh = std::max(1, qh / 2);
    // Float targets keep light above 1, which is what a scene of high range adds to the halo.
    for (RenderTarget& t : r.bloomQuarter)
        if (!t.ensure(qw, qh, GL_RGBA16F, 0, 0)) return false;
    for (RenderTarget& t : r.bloomEighth)
        if (!t.ensure(ew, eh, GL_RGBA16F, 0, 0)) return false;
    // glUniform calls go to the program in use, so it has to be chosen before the uniforms are
    // set, although runPass chooses it again.
    glUseProgram(r.brightDownsample.program);
    glUniform2f(r.brightDownsample.uniform("texel"), 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    glUniform1f(r.brightDownsample.uniform("threshold"), std::max(bloom_.threshold, 0.0f));
    runPass(r.brightDownsample, r.scene.color, r.bloomQuarter[0]);
    // The blur goes across from the first target into the second, then down from the second back
    // into the first. Two passes of 9 taps do the work of 81, and the result is where the source
    // was.
    auto blurBoth = [&](RenderTarget* pair, int w, int h) {
        glUseProgram(r.blur.program);
        glUniform2f(r.blur.uniform("direction"), 1.0f / static_cast<float>(w), 0.0f);
        runPass(r.blur, pair[0].color, pair[1]);
        glUseProgram(r.blur.program);
        glUniform2f(r.blur.uniform("direction"), 0.0f, 1.0f / static_cast<float>(h));
        runPass(r.blur, pair[1].color, pair[0]);
    };
    blurBoth(r.bloomQuarter, qw, qh);
    // The smaller picture is taken from the quarter one after its blur, so the far halo starts
    // from light that is already soft.
    glUseProgram(r.downsample.program);
    glUniform2f(r.downsample.uniform("texel"), 1.0f / static_cast<float>(qw), 1.0f / static_cast<float>(qh));
    runPass(r.downsample, r.bloomQuarter[0].color, r.bloomEighth[0]);
    blurBoth(r.bloomEighth, ew, eh);
    glUseProgram(0);
    return true;
}
