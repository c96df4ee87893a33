// SPDX-License-Identifier: MIT
#pragma once
// The night city in the enhanced look: dark building bodies cut from the
// skyline's mask with a faint rim of sky light, windows of varied warmth that
// fade on and off, round pulsing warning lights, a sky with a gradient, haze
// over the horizon and twinkling stars, framed so the city spans the picture.
// Drawn at the display's rate from the engine's state, which it only reads.

#include <vector>

#include <lumora/display_frame.h>
#include <lumora/glow.h>

class LookPipeline;

namespace starrynight {

class EnhancedCity {
public:
    // After each engine frame (the classic frame the engine drew unseen):
    // notes which windows changed and where the camera and the lights are.
    void afterEngineFrame();
    // A new set-up: the engine starts again.
    void reset();
    void draw(LookPipeline& pipeline, const DisplayFrame& frame);

private:
    struct Light {
        float x, y;
        float size;
    };
    void gatherLights();

    long ticks_ = 0;
    // Per window slot: the window it showed before its last change, and
    // the engine frame of that change (windows fade in and out over a frame).
    std::vector<int> shown_, previous_;
    std::vector<long> changedAt_;
    int previousMax_ = 0;
    float eyePrevious_[3] = {320, 240, 1260}, eye_[3] = {320, 240, 1260};
    float redPrevious_ = 0, red_ = 0;
    // The warning lights, one per cluster of light pixels.
    std::vector<Light> lights_;
    int lightsScene_ = -1, lightsCount_ = -1;
    double clock_ = 0;
    // Kept from one picture to the next, so drawing allocates nothing.
    std::vector<float> windowLevel_;  // per window: the summed level of its slots
    std::vector<int> litWindows_;
    // The windows gathered per square of the skyline's grid: light-weighted
    // position sums and the summed light.
    struct WindowCell {
        float x = 0, y = 0, weight = 0;
        float r = 0, g = 0, b = 0;
    };
    std::vector<WindowCell> cells_;
    std::vector<int> cellOf_;  // per square: its index in cells_, or -1
    GlowSprites stars_, cores_, glows_;
};

}  // namespace starrynight
