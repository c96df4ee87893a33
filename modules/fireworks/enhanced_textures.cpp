// SPDX-License-Identifier: MIT
#define GL_GLEXT_PROTOTYPES
#include "enhanced_textures.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <lumora/module_support.h>
#include <saverkit/texture.h>

namespace fireworks {

namespace {

// A texture name in names may exist with no picture behind it, so loaded decides what
// enhancedTexture hands out, while generated only says whether there are names to delete.
unsigned names[kEnhancedTextureCount] = {};
bool loaded[kEnhancedTextureCount] = {};
bool generated = false;

struct Picture {
    EnhancedTexture entry;
    const char* resource;
    bool repeatsSideways;
};
// The soft glow has no entry here because makeSoftGlow computes it instead of reading it from the
// bundle.
const Picture kPictures[] = {
    {kPanoramaTexture, "harbour_panorama", false},
    {kPanoramaReflectionTexture, "harbour_panorama_reflection", true},
    {kFarShoreTexture, "harbour_far_shore", true},
};

// Mipmaps, so the wide pictures stay calm when they are shown small.
void finishPicture(unsigned name, bool repeatsSideways) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Builds the smaller levels from level 0 of the bound texture, so the picture must already be
    // loaded into it.
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest level, not a blend of two: half the cost per pixel, and
    // these pictures are seen at nearly one size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatsSideways ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// White light falling smoothly from the centre to nothing at the rim, in
// the alpha and the colour alike, for light added over a wide area.
void makeSoftGlow(unsigned name) {
    constexpr int kSize = 64;
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = (x + 0.5) / kSize * 2 - 1, dy = (y + 0.5) / kSize * 2 - 1;
            // Held at 1 so that the corners, which lie outside the circle, come out as exactly
            // nothing.
            const double r2 = std::min(1.0, dx * dx + dy * dy);
            // Taking off exp(-4), about 0.018, and rescaling makes the curve end at 0 on the rim
            // rather than in a faint visible edge. Half way out, r2 is 0.25 and the falloff about
            // 0.356, stored as 91.
            const double falloff = (std::exp(-4.0 * r2) - std::exp(-4.0)) / (1 - std::exp(-4.0));
            const auto v = static_cast<unsigned char>(std::lround(std::clamp(falloff, 0.0, 1.0) * 255));
            unsigned char* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = p[3] = v;
        }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // This texture has only level 0, and GL's default minifying filter expects mipmaps and would
    // leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

void loadEnhancedTextures() {
    // Frees the names of an earlier set-up before glGenTextures overwrites them, and clears the
    // loaded flags.
    releaseEnhancedTextures();
    glGenTextures(kEnhancedTextureCount, names);
    generated = true;
    const saverkit::TextureSet set{names, GL_LINEAR, saverkit::TextureFailurePolicy::LeaveEntry,
                                   LUMORA_MODULE_NAME};
    const Bundle bundle = bundleForClass();
    for (const Picture& picture : kPictures) {
        const std::string path = bundle.pathForResource(picture.resource, "cmp").value_or(std::string());
        // A picture that is not found or fails to load only leaves its own flag false; the loop
        // goes on to the others.
        loaded[picture.entry] = !path.empty() && saverkit::LoadTextureCMP(set, path.c_str(), picture.entry);
        if (loaded[picture.entry]) finishPicture(names[picture.entry], picture.repeatsSideways);
    }
    makeSoftGlow(names[kSoftGlowTexture]);
    loaded[kSoftGlowTexture] = true;
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Can be called repeatedly or before any load. The old numbers stay in names, but with loaded
// cleared enhancedTexture answers 0 for them.
void releaseEnhancedTextures() {
    if (generated) glDeleteTextures(kEnhancedTextureCount, names);
    generated = false;
    std::fill(std::begin(loaded), std::end(loaded), false);
}

// The argument indexes both arrays directly, so it must be a real picture, not
// kEnhancedTextureCount.
unsigned enhancedTexture(EnhancedTexture which) { return loaded[which] ? names[which] : 0; }

}  // namespace fireworks
