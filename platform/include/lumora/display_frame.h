// SPDX-License-Identifier: MIT
#pragma once

// When a picture drawn at the display's rate falls between two engine frames.
struct DisplayFrame {
    // Time since the last engine frame, as a share of its interval, in [0, 1]:
    // 0 right at the engine frame, near 1 just before the next one is due.
    double phase = 0;
    // Seconds between the last engine frame and the next.
    double interval = 0;
    // Seconds since the previous display picture (for fading at a rate that
    // does not depend on how often pictures are drawn).
    double elapsed = 0;
};
