// SPDX-License-Identifier: MIT
#pragma once
// Which installed fonts draw a message, found through fontconfig, the font
// configuration every Linux desktop shares.

#include <string>
#include <string_view>
#include <vector>

typedef struct _FcFontSet FcFontSet;
typedef struct _FcCharSet FcCharSet;

namespace message {

// Every installed font family name, each once, sorted without regard to case.
std::vector<std::string> installedFontFamilies();

// True when some installed font has this family name (compared without
// regard to case, as fontconfig compares names).
bool isInstalledFamily(const std::string& name);

// True for the characters shown as colour pictures unless text style is
// asked for (emoji presentation by default).
bool isEmoji(char32_t c);
// Asks for the character before it to be shown as an emoji picture.
constexpr char32_t kEmojiStyle = 0xFE0F;

// One face of a font file.
struct FontFace {
    std::string file;
    std::string family;  // the face's first family name
    int index = 0;
    bool colour = false;  // a colour font (emoji pictures)
    const FcCharSet* charset = nullptr;  // the characters it has; owned by its FontChoice
};

// The fonts a message is drawn with: the named family first, or, when no
// installed family has that name, the font fontconfig picks for the message's
// own characters; then fontconfig's fallbacks, so that a character the first
// font lacks comes from one that has it.
class FontChoice {
public:
    FontChoice(const std::string& family, std::u32string_view text);
    ~FontChoice();
    FontChoice(const FontChoice&) = delete;
    FontChoice& operator=(const FontChoice&) = delete;

    // The first font that has the character, or the first font of all when
    // none has it; null when fontconfig offers no font at all. An emoji the
    // named font lacks (or any emoji, when no installed family has the name
    // asked for) comes from a colour font when one has it, ahead of plain
    // fallbacks that draw it as an outline. A character followed by
    // kEmojiStyle (emojiStyle) comes from a colour font whenever one has it.
    const FontFace* faceFor(char32_t c, bool emojiStyle = false) const;
    const std::vector<FontFace>& faces() const { return faces_; }

private:
    FcFontSet* fonts_ = nullptr;  // sorted best first; owns the charsets
    bool named_ = false;          // the first font is the installed family asked for
    std::vector<FontFace> faces_;
};

}  // namespace message
