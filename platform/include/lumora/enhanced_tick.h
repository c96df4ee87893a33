// SPDX-License-Identifier: MIT
#pragma once

// How an engine moves on in the enhanced look, so that its state (and its
// trace) is the same in both looks.
enum class EnhancedTick {
    // The engine's classic frame runs as in the classic look, into a picture
    // nobody sees; the enhanced drawing reads the state. Right for an engine
    // whose drawing and stepping are one.
    HiddenClassicFrame,
    // The engine's update runs without its drawing instead. It must change
    // the state, random numbers included, exactly as the classic frame does.
    StepOnly,
};
