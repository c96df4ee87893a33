// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <future>
#include <string>
#include <vector>

// The backdrop of the enhanced look: the object scene's backdrop picture
// (record 0) at its own proportions and at up to kBackdropLargestSide pixels
// on its longer side, filtered smoothly at any size, and shown cropped to
// fill the picture, never stretched.
namespace aquarium {

constexpr int kBackdropLargestSide = 2048;

struct BackdropPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// Decodes the picture file at its own size, or smaller to fit
// kBackdropLargestSide. False with a one-line reason.
bool decodeBackdrop(const std::string& path, BackdropPixels* out, std::string* why);

// The part of a picture of `pictureAspect` (width over height) that covers an
// area of `areaAspect`: texture coordinates u0 ... u1, v0 ... v1, centred,
// cutting only the picture's longer side.
struct CoverCrop {
    float u0, u1, v0, v1;
};
CoverCrop coverCrop(double pictureAspect, double areaAspect);

// The backdrop as a texture in the current GL context. In a window the
// picture is decoded on a thread of its own, so the set-up never waits for
// it; on the simulated clock (headless) it is there at once.
class BackdropTexture {
public:
    BackdropTexture() = default;
    ~BackdropTexture();
    BackdropTexture(const BackdropTexture&) = delete;
    BackdropTexture& operator=(const BackdropTexture&) = delete;

    // Starts decoding record 0's picture of the object scene; nothing when
    // the scene has no backdrop.
    void load();
    // Uploads the picture once it is decoded; true when that happened now.
    // One that cannot be read is logged and never shows.
    bool takeDecoded();
    // Frees the texture (and waits for a decoding still running).
    void release();
    bool loaded() const { return name_ != 0; }
    unsigned name() const { return name_; }
    double aspect() const { return aspect_; }

private:
    struct Decoded {
        bool ok = false;
        std::string why;
        BackdropPixels pixels;
    };
    std::future<Decoded> decoding_;
    unsigned name_ = 0;
    double aspect_ = 1.0;
};

}  // namespace aquarium
