// SPDX-License-Identifier: MIT
#pragma once
// The pictures of the enhanced look: the wide harbour panorama, its
// reflection, the far shore, and a soft round glow for the flashes. Made in
// the view's context at every set-up of the enhanced look.

namespace fireworks {

enum EnhancedTexture {
    kPanoramaTexture,
    kPanoramaReflectionTexture,
    kFarShoreTexture,
    kSoftGlowTexture,
    kEnhancedTextureCount,
};

// Loads the pictures into fresh texture names (the previous ones released).
// A picture that cannot be read leaves its name empty (0): that part of the
// scene is left out and the rest is drawn.
void loadEnhancedTextures();
void releaseEnhancedTextures();
// 0 when the picture is missing.
unsigned enhancedTexture(EnhancedTexture which);

}  // namespace fireworks
