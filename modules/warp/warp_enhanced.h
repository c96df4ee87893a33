// SPDX-License-Identifier: MIT
#pragma once
// The warp's enhanced look: the same flight drawn at the display's rate as
// soft tinted stars that streak with speed, glowing meteors with tails, a UFO
// with its own lights, over a faint deep-space sky that turns with the roll.
// It reads the flight's state and never changes it.

#include <lumora/display_frame.h>

class LookPipeline;

namespace warp {

class EnhancedFlight {
public:
    EnhancedFlight() = default;
    ~EnhancedFlight();
    EnhancedFlight(const EnhancedFlight&) = delete;
    EnhancedFlight& operator=(const EnhancedFlight&) = delete;

    // In the view's context: paints and uploads the sky and the meteor head.
    void setUp(int width, int height);
    // Frees the textures (the view's context must be current).
    void release();

    // Around each engine frame: the camera before and after it, kept so a
    // picture between two engine frames can be drawn from both.
    void beforeStep();
    void afterStep();

    void draw(LookPipeline& pipeline, const DisplayFrame& frame);

private:
    struct Camera {
        float eye[3], up[3];
        float rot;
    };
    Camera previous_{}, current_{};
    bool havePrevious_ = false;
    unsigned skyTexture_ = 0, meteorTexture_ = 0;
    double clock_ = 0;  // seconds of pictures drawn: the UFO's lights blink by it
};

}  // namespace warp
