// SPDX-License-Identifier: MIT
#pragma once
// The enhanced look of a module whose enhanced drawing is one object that
// steps the engine itself.
#include "lumora/hooked_module.h"

// The hooks for such an object: it runs one engine frame (stepEngine()),
// starts afresh whenever the view is set up (restart()) and draws one
// picture at the frame's phase (draw(pipeline, phase)); it holds no GL object
// of its own to release.
template <auto& picture>
constexpr EnhancedHooks steppedPictureHooks() {
    return {
        EnhancedTick::StepOnly,
        [] { picture.stepEngine(); },
        [](LookPipeline&, int, int) { picture.restart(); },
        [](LookPipeline& pipeline, const DisplayFrame& frame) { picture.draw(pipeline, frame.phase); },
        nullptr,
    };
}
