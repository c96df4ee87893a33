// SPDX-License-Identifier: MIT
#pragma once
// The enhanced look's own pictures of the message's characters, apart from
// the engine's: each different character once, lit (shadow and glow made
// in), mipmapped, and drawn at a resolution fitted to the largest size it is
// shown at, so large characters stay sharp. A character starts small and is
// drawn again larger when the screen asks for it, one character a picture
// so that no single picture waits long.

#include <GL/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lit_glyph.h"

namespace message {

class LitGlyphSet {
public:
    struct Glyph {
        GLuint texture = 0;
        int size = 0;        // pixels on a side of the character's square in the texture
        int wanted = 0;      // the largest size asked for since it was made
        bool colour = false; // drawn in its own colours (emoji) rather than tinted
        LitGlyph shape;      // where it has anything in it (texels released once uploaded)
    };

    LitGlyphSet() = default;
    LitGlyphSet(const LitGlyphSet&) = delete;
    LitGlyphSet& operator=(const LitGlyphSet&) = delete;

    // The set for this message (UTF-8) in this font: made afresh, at the
    // smallest size, when either differs from the last. The GL context that
    // holds the textures must be current.
    void use(const std::string& text, const std::string& font);
    // The picture of character k of the message; null for none.
    const Glyph* glyphOf(int k) const;
    // Character k is on the screen with its square this many pixels high.
    void shownAt(int k, float pixels);
    // Draws at most one character again at the size it is now shown at.
    void grow();
    // Gives the textures back (the context must be current).
    void release();
    // Forgets the textures without touching GL (their context is gone).
    void abandon();

    static constexpr int kSmallest = 128;
    static constexpr int kLargest = 1024;
    // Texture memory the set may take, so that a long message stays modest.
    static constexpr double kBudgetBytes = 64.0 * 1024 * 1024;
    // The largest size each character may take for a message of this many
    // different characters.
    static int largestFor(int distinct);

private:
    void make(Glyph& glyph, size_t which, int size);

    std::string text_, font_;
    bool made_ = false;
    std::u32string characters_;     // the distinct characters, one a glyph
    std::vector<bool> emojiStyle_;  // each asked for as an emoji picture
    std::vector<int> glyphOfIndex_; // message index -> glyph
    std::vector<Glyph> glyphs_;
    std::map<int, std::unique_ptr<TextAttributes>> fonts_;  // by size in pixels
    int largest_ = kLargest;
};

}  // namespace message
