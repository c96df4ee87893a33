// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame_registry.h"
#include "texture_cache.h"

// The creatures' frame pictures as the enhanced look keeps them. The
// engine's texture cache lets a picture go once it has been idle for ten
// ticks, and a creature whose swim runs through more pictures than that
// shows each of them again a little later, so with a full tank nearly every
// picture shown would be decoded afresh. Here a picture is decoded once,
// trimmed to the part of its square that shows anything, and kept while
// there is room, whatever the engine's cache does; the engine's own state
// (which pictures it holds, when it loads and releases them) is unchanged.
namespace aquarium {

// A band of a picture's rows and the columns in it that show anything,
// with a margin of one texel all round so that smooth filtering still fades
// the edge out. In texture coordinates of the picture's whole square
// (0 ... 1 both ways, v = 0 its first row).
struct PictureBand {
    float u0, u1, v0, v1;
};

// The bands, `rows` rows high (the last may be lower), of a w x h RGBA
// picture (first row first) that hold a texel whose alpha is not 0; bands
// with nothing to show are left out, so a fully transparent picture has none.
std::vector<PictureBand> pictureBands(const uint8_t* rgba, int width, int height, int rows);

// One picture as it is drawn: its texture holds only the rectangle round
// its bands, `crop` (in the square's coordinates). A picture with nothing
// to show is loaded with no bands and no texture.
struct CreaturePicture {
    bool loaded = false;
    unsigned texture = 0;
    PictureBand crop{};
    std::vector<PictureBand> bands;
    std::size_t bytes = 0;
    // Texture coordinates in `texture` of (u, v) in the square.
    float textureU(float u) const { return (u - crop.u0) / (crop.u1 - crop.u0); }
    float textureV(float v) const { return (v - crop.v0) / (crop.v1 - crop.v0); }
};

class CreaturePictures {
public:
    // Room for every shipped picture, trimmed (213.7 MiB of the 1 022 MiB
    // they take decoded whole): the store then lets none go for room, so no
    // picture is decoded twice, and the textures it holds are not freed and
    // allocated again in other sizes, which over a long run scatters the heap
    // (the program keeps what it frees for its own reuse).
    static constexpr std::size_t kBudgetBytes = std::size_t{256} << 20;
    // Rows of a band: fine enough to follow a creature's outline, coarse
    // enough that a picture is a handful of quads.
    static constexpr int kBandRows = 8;

    CreaturePictures() = default;
    ~CreaturePictures();
    CreaturePictures(const CreaturePictures&) = delete;
    CreaturePictures& operator=(const CreaturePictures&) = delete;

    // Takes over the engine's picture loads and releases (until release());
    // the GL context must be current whenever the engine ticks.
    void install();
    // Frees every picture (the context must be current) and gives the
    // engine's loads back to what they were before install().
    void release();

    // The picture of a frame, or null when it is not here (never loaded, or
    // unreadable, or let go for room). Marks it as just used.
    const CreaturePicture* find(int frame);
    bool has(int frame) const {
        return frame >= 0 && frame < kFrameIndices && pictures_[static_cast<std::size_t>(frame)].loaded;
    }
    std::size_t bytes() const { return bytes_; }
    long decodes() const { return decodes_; }

    // The engine's cache, as forwarded while installed.
    void load(const char* path, int frame);
    void engineReleased(int frame);

private:
    void makeRoom();
    void forget(int frame);

    std::array<CreaturePicture, kFrameIndices> pictures_{};
    std::array<bool, kFrameIndices> held_{};  // the engine holds it now
    std::array<long, kFrameIndices> used_{};  // when it was last loaded or drawn
    long clock_ = 0;
    std::size_t bytes_ = 0;
    long decodes_ = 0;
    bool installed_ = false;
    FrameTextureOps engineOps_{};
    std::vector<unsigned char> decoded_;  // the picture being loaded, as read
};

}  // namespace aquarium
