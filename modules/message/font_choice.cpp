// SPDX-License-Identifier: MIT
#include "font_choice.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace message {

namespace {

// Folds byte by byte, so a letter that UTF-8 spreads over several bytes is not folded as one
// character.
std::string foldCase(const std::string& s) {
    std::string out = s;
    // The cast to unsigned char matters because tolower is undefined for negative values, and
    // bytes above 127 are negative where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Case-insensitive order; names differing only in case keep a stable order.
bool caseInsensitiveLess(const std::string& a, const std::string& b) {
    std::string fa = foldCase(a), fb = foldCase(b);
    // The plain comparison breaks ties: "Arial" and "arial" fold to the same string, and 'A' (65)
    // sorts before 'a' (97). std::sort does not keep equal elements in order, so without it such
    // pairs could come out either way round.
    return fa != fb ? fa < fb : a < b;
}

// Looked up on each use, since bringing fontconfig up to date can replace the current
// configuration. The call adds no reference, so nothing here destroys the result.
FcConfig* config() { return FcConfigGetCurrent(); }

}  // namespace

std::vector<std::string> installedFontFamilies() {
    // Fonts installed since the configuration was loaded are picked up too.
    FcInitBringUptoDate();
    // Faces of one family, such as regular and bold, report the same name, and the set keeps it
    // once. Its order is by byte, hence the second sort below.
    std::set<std::string> names;
    // A pattern with nothing in it matches every font.
    FcPattern* all = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(config(), all, wanted)) {
        // A font may carry several family names, for instance in different languages, so k counts
        // up until fontconfig has no more.
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
                names.insert(reinterpret_cast<const char*>(family));
        }
        // The family strings belong to the set; names holds copies by now.
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(all);
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end(), caseInsensitiveLess);
    return sorted;
}

bool isInstalledFamily(const std::string& name) {
    if (name.empty()) return false;
    std::string folded = foldCase(name);
    // The list is fetched afresh on each call, so a caller with many names to check pays for a
    // full listing each time.
    for (const std::string& family : installedFontFamilies())
        if (foldCase(family) == folded) return true;
    return false;
}

// Builds a pattern, has fontconfig sort the installed fonts against it, and copies what faceFor
// needs from each one. faces_ keeps the order of fonts_, less the entries without a file. If the
// sort gives nothing, faces_ stays empty and faceFor answers null.
FontChoice::FontChoice(const std::string& family, std::u32string_view text) {
    FcPattern* pattern = FcPatternCreate();
    named_ = isInstalledFamily(family);
    if (named_) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    } else {
        // No such family: ask for a font that covers the message itself, so a
        // Japanese message gets a Japanese font rather than the default Latin one.
        FcCharSet* wanted = FcCharSetCreate();
        for (char32_t c : text) FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
        // The pattern keeps its own hold on the set, so ours can be let go right after.
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcCharSetDestroy(wanted);
    }
    // Outline fonts only: bitmap fonts have no picture at the size drawn.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the sort: the first applies the user's configuration
    // rules, the second fills in what is still unset.
    FcConfigSubstitute(config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // FcTrue trims the list, dropping fonts that add no characters to those before them.
    fonts_ = FcFontSort(config(), pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts_) return;
    for (int i = 0; i < fonts_->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(fonts_->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(fonts_->fonts[i], FC_INDEX, 0, &index);
        // Borrowed, not copied: the pointer is good for as long as fonts_ lives, which is why the
        // destructor frees the set and the class cannot be copied.
        FcPatternGetCharSet(fonts_->fonts[i], FC_CHARSET, 0, &charset);
        FcChar8* family = nullptr;
        FcPatternGetString(fonts_->fonts[i], FC_FAMILY, 0, &family);
        FcBool colour = FcFalse;
        FcPatternGetBool(fonts_->fonts[i], FC_COLOR, 0, &colour);
        faces_.push_back({reinterpret_cast<const char*>(file), family ? reinterpret_cast<const char*>(family) : "",
                          index, colour == FcTrue, charset});
    }
}

FontChoice::~FontChoice() {
    if (fonts_) FcFontSetDestroy(fonts_);
}

// Within the first range, 0x1F600 passes as above 0x1F1E5 and 0x1F195 as inside 0x1F191-0x1F19A,
// while 0x1F130 fails all four tests and counts as text.
bool isEmoji(char32_t c) {
    // The emoji planes, less the enclosed letters and numbers shown as text.
    if (c >= 0x1F000 && c <= 0x1FAFF) return c < 0x1F100 || c > 0x1F1E5 || c == 0x1F18E || (c >= 0x1F191 && c <= 0x1F19A);
    // Emoji among the older symbols.
    static constexpr char32_t kRanges[][2] = {
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
        {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
        {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
        {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
        {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};
    // Both ends are included, so a lone character is a range whose ends are equal.
    for (const auto& range : kRanges)
        if (c >= range[0] && c <= range[1]) return true;
    return false;
}

// Tries the choices in order, each falling through to the next when no face fits. The pointer
// returned points into faces_, which does not change after construction, so it lasts as long as
// this object.
const FontFace* FontChoice::faceFor(char32_t c, bool emojiStyle) const {
    const auto has = [c](const FontFace& face) {
        return face.charset && FcCharSetHasChar(face.charset, static_cast<FcChar32>(c));
    };
    const auto colourFace = [&]() -> const FontFace* {
        for (const FontFace& face : faces_)
            if (face.colour && has(face)) return &face;
        return nullptr;
    };
    if (emojiStyle)
        if (const FontFace* face = colourFace()) return face;
    // Comes before the emoji test, so a named font that has the emoji draws it itself unless
    // emojiStyle was asked for.
    if (named_ && !faces_.empty() && has(faces_.front())) return &faces_.front();
    if (isEmoji(c))
        if (const FontFace* face = colourFace()) return face;
    for (const FontFace& face : faces_)
        if (face.charset && FcCharSetHasChar(face.charset, static_cast<FcChar32>(c))) return &face;
    return faces_.empty() ? nullptr : &faces_.front();
}

}  // namespace message
