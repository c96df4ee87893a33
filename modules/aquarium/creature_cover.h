// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "creature_pictures.h"

// Where a creature's pictures show inside its sprite square, and how a point
// of that square maps onto a picture's texture. The square runs from -1 to 1
// both ways, as the creature is drawn; a mirrored picture shows texture
// coordinate u at x = 1 - 2u instead of 2u - 1.
namespace aquarium {

struct SquareRect {
    float x0, x1, y0, y1;  // left, right, bottom, top
};

// The texture coordinates in `picture`'s texture of the square's point (x, y).
void pictureTexel(const CreaturePicture& picture, bool mirrored, float x, float y, float* s, float* t);

// The rectangles that cover everything `picture` shows: its bands, or with
// `whole` the one rectangle round them (for a tilted creature, whose bands'
// shared edges would not fall on rows of pixels).
void pictureCover(const CreaturePicture& picture, bool mirrored, bool whole, std::vector<SquareRect>* out);

// The rectangles, in the square of picture `a`, that cover everything `a`
// or `b` shows when both are drawn as one: `b` turned by `turn` degrees
// against `a` about the square's centre. They never overlap, so no pixel is
// drawn twice. Band by band while both pictures' bands lie on one grid and
// neither is turned or tilted; otherwise the one rectangle round both.
void blendCover(const CreaturePicture& a, bool mirroredA, const CreaturePicture& b, bool mirroredB, float turn,
                bool whole, std::vector<SquareRect>* out);

// The rectangles that cover everything `a` (and `b`, when not null) shows,
// regrouped into rows that start at square height `origin` and are `step`
// high, each as wide as the bands it meets: the rows of pixels a software
// renderer shades together, so that few are shaded only in part at a band's
// top or bottom. Both pictures untilted and unturned against each other;
// rows never overlap. With `step` 0, the bands as blendCover gives them.
void rowCover(const CreaturePicture& a, bool mirroredA, const CreaturePicture* b, bool mirroredB, float origin,
              float step, std::vector<SquareRect>* out);

// A point of `a`'s square in the square of a picture turned by `turn`
// degrees against it.
void turnedPoint(float turn, float x, float y, float* tx, float* ty);

}  // namespace aquarium
