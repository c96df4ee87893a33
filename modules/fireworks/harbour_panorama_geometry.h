// SPDX-License-Identifier: MIT
#pragma once
// The size of the harbour panorama of the enhanced look, in scene units:
// the picture is drawn in these units and the scene stands it on a quad of
// this size, so both agree on where the waterline is and what is round.

namespace fireworks {

constexpr double kPanoramaWidth = 24.0;
constexpr double kPanoramaHeight = 6.0;
// Height of the waterline above the picture's bottom edge.
constexpr double kPanoramaWaterline = 0.12;
// How far in from each end the picture fades out.
constexpr double kPanoramaEndFade = 1.6;

}  // namespace fireworks
