// SPDX-License-Identifier: MIT
#include "circles_picture.h"

#include "lumora/aspect_projection.h"

namespace circles {
namespace {
constexpr float kBackground[3] = {0.035f, 0.045f, 0.07f};
// More engine frames than this without a picture (a stalled display) keep
// only the latest: the layer shows the discs of the last few seconds anyway.
constexpr std::size_t kMostUnpainted = 64;
// The engine's camera and frustum: the eye at z 101 looking down at the
// unit square's centre.
constexpr ViewVolume kEngineVolume = {-0.6, 0.6, -0.45, 0.45, 99.99, 1000};
constexpr float kEyeX = 0.5f, kEyeY = 0.5f, kEyeZ = 101;
constexpr float kShadowPixels = 7;
}  // namespace

void Picture::restart(LookPipeline& pipeline) {
    pipeline.clearKeptLayer(kBackground[0], kBackground[1], kBackground[2]);
    unpainted_.clear();
    haveLast_ = false;
}

void Picture::stepEngine() {
    Frame frame;
    for (int i = 0; i < kDiscs; ++i) {
        frame[i] = {X[i], Y[i], Z[i], R[i], addx[i], addy[i], 0.02f, addr[i], {}};
    }
    step();
    // The engine draws each disc where it was before it moved, in the colour
    // it chose in that frame.
    for (int i = 0; i < kDiscs; ++i) frame[i].colour = paletteColour(drawnRed[i], drawnGreen[i], drawnBlue[i]);
    if (unpainted_.size() >= kMostUnpainted) unpainted_.erase(unpainted_.begin());
    unpainted_.push_back(frame);
    last_ = frame;
    haveLast_ = true;
}

void Picture::appendDiscs(const Frame& frame, double phase, int width, int height,
                          std::vector<DiscPainter::Disc>* out) const {
    const ViewVolume v = fitViewVolume(kEngineVolume, width, height, AspectFit::Contain);
    const double toPixels = width / (v.right - v.left);
    const auto p = static_cast<float>(phase);
    for (const Disc& d : frame) {
        const float x = d.x + d.dx * p, y = d.y + d.dy * p, z = d.z + d.dz * p, radius = d.radius + d.dradius * p;
        const double depth = kEyeZ - z;
        if (!(depth > 0)) continue;
        const double scale = v.nearZ / depth;
        out->push_back({static_cast<float>(((x - kEyeX) * scale - v.left) * toPixels),
                        static_cast<float>(((y - kEyeY) * scale - v.bottom) * toPixels),
                        static_cast<float>(radius * scale * toPixels), d.colour.r, d.colour.g, d.colour.b});
    }
}

void Picture::draw(LookPipeline& pipeline, double phase) {
    const int w = pipeline.width(), h = pipeline.height();
    const auto shadow = static_cast<float>(kShadowPixels * pipeline.pixelScale());
    if (pipeline.beginKeptLayer()) {
        scratch_.clear();
        for (const Frame& f : unpainted_) appendDiscs(f, 0, w, h, &scratch_);
        painter_.draw(scratch_, w, h, shadow);
        pipeline.endKeptLayer();
        unpainted_.clear();
    }
    pipeline.drawKeptLayer();
    if (!haveLast_) return;
    scratch_.clear();
    appendDiscs(last_, phase, w, h, &scratch_);
    painter_.draw(scratch_, w, h, shadow);
}

}  // namespace circles
