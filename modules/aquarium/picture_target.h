// SPDX-License-Identifier: MIT
#pragma once

// A picture of its own to draw into and copy from: a framebuffer with an
// 8-bit RGBA colour texture, made the first time it is asked for at a size
// and made again when the size changes. Its GL objects live in the context
// current when it is made.
namespace aquarium {

class PictureTarget {
public:
    PictureTarget() = default;
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    // Whether the target exists at width x height (made or resized as
    // needed); false when the driver cannot make it, and then not tried
    // again at that size.
    bool ready(int width, int height);
    unsigned framebuffer() const { return framebuffer_; }
    // Frees the GL objects; the context must be current.
    void release();

private:
    unsigned framebuffer_ = 0, colour_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace aquarium
