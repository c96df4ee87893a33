// SPDX-License-Identifier: MIT
#include "creature_cover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace aquarium {

namespace {

// Works out which rectangles of a creature's sprite square need drawing for one picture or for two
// blended ones, and maps points between the square, a turned square and a texture. The cover
// functions convert bands from texture coordinates (0 to 1) to the square (-1 to 1) and fall back
// from separate bands to one enclosing rectangle when bands cannot be kept apart. Merging and row
// grouping walk the bands once from low v to high, so they rely on the order in which
// pictureBands() makes them.
SquareRect bandRect(const PictureBand& band, bool mirrored) {
    // Mirroring swaps the roles of u0 and u1 so that left stays below right: u 0.1 to 0.3 gives x
    // -0.8 to -0.4, mirrored 0.4 to 0.8.
    const float left = mirrored ? 1 - 2 * band.u1 : 2 * band.u0 - 1;
    const float right = mirrored ? 1 - 2 * band.u0 : 2 * band.u1 - 1;
    return {left, right, 2 * band.v0 - 1, 2 * band.v1 - 1};
}

SquareRect hull(const SquareRect& a, const SquareRect& b) {
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

// The rectangle of `a`'s square round `r` of a square turned by `turn`.
SquareRect turnedHull(const SquareRect& r, float turn) {
    if (turn == 0.0f) return r;
    const double radians = turn * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    // Starts inside out, so the first corner sets all four sides. The corners suffice, because a
    // turned rectangle reaches its extremes there.
    SquareRect out{1e9f, -1e9f, 1e9f, -1e9f};
    const float xs[2] = {r.x0, r.x1}, ys[2] = {r.y0, r.y1};
    for (float x : xs) {
        for (float y : ys) {
            const auto tx = static_cast<float>(c * x - s * y), ty = static_cast<float>(s * x + c * y);
            out = {std::min(out.x0, tx), std::max(out.x1, tx), std::min(out.y0, ty), std::max(out.y1, ty)};
        }
    }
    return out;
}

// Merges the bands of two pictures on one grid, band by band; false (and
// `out` unspecified) when a band of one overlaps a different band of the other.
bool mergeBands(const CreaturePicture& a, bool mirroredA, const CreaturePicture& b, bool mirroredB,
                std::vector<SquareRect>* out) {
    std::size_t i = 0, j = 0;
    while (i < a.bands.size() || j < b.bands.size()) {
        const PictureBand* p = i < a.bands.size() ? &a.bands[i] : nullptr;
        const PictureBand* q = j < b.bands.size() ? &b.bands[j] : nullptr;
        // Exact comparison works for pictures of equal height, whose band edges come from the same
        // divisions.
        if (p && q && p->v0 == q->v0 && p->v1 == q->v1) {
            out->push_back(hull(bandRect(*p, mirroredA), bandRect(*q, mirroredB)));
            ++i;
            ++j;
        } else if (p && (!q || p->v1 <= q->v0)) {
            out->push_back(bandRect(*p, mirroredA));
            ++i;
        } else if (q && (!p || q->v1 <= p->v0)) {
            out->push_back(bandRect(*q, mirroredB));
            ++j;
        } else {
            // The two bands overlap in part, such as v 0 to 0.25 against 0.125 to 0.375; pushing
            // both would cover some pixels twice.
            return false;
        }
    }
    return true;
}

}  // namespace

void pictureTexel(const CreaturePicture& picture, bool mirrored, float x, float y, float* s, float* t) {
    // Undoes the conversion in bandRect(). The picture must have bands: without any its crop has
    // no size, and textureU() and textureV() divide by that size.
    const float u = mirrored ? (1 - x) / 2 : (x + 1) / 2;
    *s = picture.textureU(u);
    *t = picture.textureV((y + 1) / 2);
}

void pictureCover(const CreaturePicture& picture, bool mirrored, bool whole, std::vector<SquareRect>* out) {
    out->clear();
    if (picture.bands.empty()) return;
    if (whole) {
        out->push_back(bandRect(picture.crop, mirrored));
        return;
    }
    for (const PictureBand& band : picture.bands) out->push_back(bandRect(band, mirrored));
}

void blendCover(const CreaturePicture& a, bool mirroredA, const CreaturePicture& b, bool mirroredB, float turn,
                bool whole, std::vector<SquareRect>* out) {
    out->clear();
    if (a.bands.empty() && b.bands.empty()) return;
    if (b.bands.empty()) return pictureCover(a, mirroredA, whole, out);
    // With a turn, `b` alone still needs its rectangle turned into the square of `a`, so that case
    // goes on to the end.
    if (a.bands.empty() && turn == 0.0f) return pictureCover(b, mirroredB, whole, out);
    if (!whole && turn == 0.0f && mergeBands(a, mirroredA, b, mirroredB, out)) return;
    // A merge that failed midway has left rectangles behind.
    out->clear();
    const SquareRect turnedB = turnedHull(bandRect(b.crop, mirroredB), turn);
    // The crop of a picture without bands is all zeros, which would pull the hull out to a corner
    // of the square, so it is left out.
    out->push_back(a.bands.empty() ? turnedB : hull(bandRect(a.crop, mirroredA), turnedB));
}

void rowCover(const CreaturePicture& a, bool mirroredA, const CreaturePicture* b, bool mirroredB, float origin,
              float step, std::vector<SquareRect>* out) {
    out->clear();
    const bool hasA = !a.bands.empty(), hasB = b != nullptr && !b->bands.empty();
    if (!hasA && !hasB) return;
    // Also catches a negative or NaN step, which could not form rows.
    if (!(step > 0.0f)) {
        if (!hasB) return pictureCover(a, mirroredA, false, out);
        return blendCover(a, mirroredA, *b, mirroredB, 0.0f, false, out);
    }
    // The square heights the pictures span, and the rows that meet them.
    float low = 1e9f, high = -1e9f;
    if (hasA) low = std::min(low, 2 * a.crop.v0 - 1), high = std::max(high, 2 * a.crop.v1 - 1);
    if (hasB) low = std::min(low, 2 * b->crop.v0 - 1), high = std::max(high, 2 * b->crop.v1 - 1);
    // Rows are counted from `origin`. With origin -1, step 0.25 and heights -0.5 to 0.3, k runs
    // from 2 to 5, and the last row, 0.25 to 0.5, is cut at 0.3.
    const long first = static_cast<long>(std::floor((low - origin) / step));
    const long last = static_cast<long>(std::ceil((high - origin) / step));
    std::size_t i = 0, j = 0;  // each picture's first band that may still reach a row
    for (long k = first; k < last; ++k) {
        const float y0 = std::max(low, origin + step * static_cast<float>(k));
        const float y1 = std::min(high, origin + step * static_cast<float>(k + 1));
        // Rounding in the division can yield a row that is empty after clipping.
        if (!(y1 > y0)) continue;
        SquareRect row{1e9f, -1e9f, y0, y1};
        // Every band of either picture that reaches into the row widens it.
        auto widen = [&](const CreaturePicture& p, bool mirrored, std::size_t* from) {
            while (*from < p.bands.size() && 2 * p.bands[*from].v1 - 1 <= y0) ++*from;
            // Scans ahead with its own index, because a band reaching past this row must still be
            // found for the next one. `from` moves past a band once it ends at or below the row's
            // start, which is final as rows only rise.
            for (std::size_t n = *from; n < p.bands.size() && 2 * p.bands[n].v0 - 1 < y1; ++n) {
                const SquareRect r = bandRect(p.bands[n], mirrored);
                row.x0 = std::min(row.x0, r.x0);
                row.x1 = std::max(row.x1, r.x1);
            }
        };
        if (hasA) widen(a, mirroredA, &i);
        if (hasB) widen(*b, mirroredB, &j);
        // A row that met no band still has its inside-out start values and is dropped.
        if (row.x1 > row.x0) out->push_back(row);
    }
}

void turnedPoint(float turn, float x, float y, float* tx, float* ty) {
    if (turn == 0.0f) {
        *tx = x;
        *ty = y;
        return;
    }
    // The angle is negated because this undoes the turn made in turnedHull(): at 90 degrees that
    // one takes (1, 0) to (0, 1), and this one takes (0, 1) back to (1, 0).
    const double radians = -turn * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    *tx = static_cast<float>(c * x - s * y);
    *ty = static_cast<float>(s * x + c * y);
}

}  // namespace aquarium
