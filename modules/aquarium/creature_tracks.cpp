// SPDX-License-Identifier: MIT
#include "creature_tracks.h"

#include <algorithm>
#include <cmath>

namespace aquarium {

namespace {

// Smooth step over [0, 1], 0 below and 1 above.
float smoothUnit(double t) {
    const double c = std::clamp(t, 0.0, 1.0);
    return static_cast<float>(c * c * (3.0 - 2.0 * c));
}

// Samples further apart than this are not one creature moving on.
constexpr float kLargestStep = 0.5f;
// A heading that changes by more than this in one tick turned around at once:
// it is shown from the tick it changed, never swept through the angles between.
constexpr float kLargestSweep = 45.0f;
// Points along the averaging window.
constexpr int kWindowPoints = 12;

float angleBetween(float from, float to, float t) {
    float d = to - from;
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    if (std::fabs(d) > kLargestSweep) return t < 1.0f ? from : to;
    float a = from + d * t;
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

}  // namespace

float sideFade(float x, float y) {
    // The engine frees a creature once it is beyond these bounds, so one that
    // enters (it starts just inside them) or leaves shows nothing there.
    const float across = smoothUnit((kTankHalfWidth - std::fabs(x)) / 0.45);
    const float up = smoothUnit((kTankHalfHeight - std::fabs(y)) / 0.35);
    return across * up;
}

float birthFade(double age) { return smoothUnit(age / kFadeInTicks); }

void CreatureTracks::clear() {
    slots_ = {};
    ticks_ = 0;
}

const CreatureTracks::Sample& CreatureTracks::Track::at(long t) const {
    t = std::clamp(t, std::max(born, last - kTrackLength + 1), last);
    return samples[static_cast<std::size_t>(t % kTrackLength)];
}

void CreatureTracks::record(const fishrec* fish, int count) {
    ++ticks_;
    const long t = ticks_;
    for (int i = 0; i < kFishSlots; ++i) {
        Slot& slot = slots_[static_cast<std::size_t>(i)];
        Track& track = slot.current;
        const bool alive = i < count && fish[i].flgUse != 0;
        if (!alive && !track.live) continue;
        const fishrec& f = fish[i];
        Sample sample{f.x, f.y + f.offy, f.z, f.angle, f.frame};
        if (alive) {
            const Sample& last = track.at(track.last);
            const bool sameCreature = track.live && track.kind == f.kind &&
                                      std::fabs(last.x - sample.x) <= kLargestStep &&
                                      std::fabs(last.y - sample.y) <= kLargestStep;
            if (!sameCreature) {
                if (track.used) {
                    slot.previous = track;
                    slot.previous.live = false;
                }
                track = Track{};
                track.used = true;
                track.live = true;
                track.kind = f.kind;
                track.born = t;
            }
        } else {
            // Freed this tick, just beyond the bounds: that place is kept, so
            // the creature glides on out, with the picture it last showed.
            sample.frame = track.at(track.last).frame;
            track.live = false;
        }
        track.last = t;
        track.samples[static_cast<std::size_t>(t % kTrackLength)] = sample;
    }
}

bool CreatureTracks::pose(const Track& track, double time, bool (*ready)(const void*, int), const void* context,
                          CreaturePose* out) const {
    const double shown = time - kShowDelay;
    if (shown < static_cast<double>(track.born)) return false;
    if (!track.live && shown > static_cast<double>(track.last)) return false;

    // The place: the path averaged over the window around the moment shown.
    auto placeAt = [&](double s, float* x, float* y, float* z) {
        const double whole = std::floor(s);
        const float frac = static_cast<float>(s - whole);
        const Sample& a = track.at(static_cast<long>(whole));
        const Sample& b = track.at(static_cast<long>(whole) + 1);
        *x = a.x + (b.x - a.x) * frac;
        *y = a.y + (b.y - a.y) * frac;
        *z = a.z + (b.z - a.z) * frac;
    };
    float sx = 0, sy = 0, sz = 0;
    for (int k = 0; k < kWindowPoints; ++k) {
        const double s = shown + kPathWindow * ((k + 0.5) / kWindowPoints - 0.5);
        float x, y, z;
        placeAt(s, &x, &y, &z);
        sx += x;
        sy += y;
        sz += z;
    }
    out->x = sx / kWindowPoints;
    out->y = sy / kWindowPoints;
    out->z = sz / kWindowPoints;
    out->kind = track.kind;

    // The picture: the one of the tick shown, or the nearest later one ready.
    long r = std::clamp(static_cast<long>(std::floor(shown)), track.born, track.last);
    while (r <= track.last && !ready(context, track.at(r).frame)) ++r;
    if (r > track.last) return false;
    const Sample& now = track.at(r);
    const Sample& next = track.at(r + 1);
    out->frame = now.frame;
    out->angle = angleBetween(now.angle, next.angle, static_cast<float>(std::clamp(shown - r, 0.0, 1.0)));
    out->nextFrame = -1;
    out->nextAngle = out->angle;
    out->blend = 0.0f;

    // A picture held for several ticks fades into the next one over its run.
    long first = r;
    const long oldest = std::max(track.born, track.last - kTrackLength + 1);
    while (first > oldest && track.at(first - 1).frame == now.frame) --first;
    long change = r + 1;
    while (change <= track.last && track.at(change).frame == now.frame) ++change;
    if (change <= track.last && change - first >= 2 && ready(context, track.at(change).frame)) {
        const Sample& after = track.at(change);
        out->nextFrame = after.frame;
        out->nextAngle = after.angle;
        out->blend = static_cast<float>(std::clamp((shown - first) / static_cast<double>(change - first), 0.0, 1.0));
    }

    out->opacity = birthFade(shown - track.born) * sideFade(out->x, out->y);
    return out->opacity > 0.0f;
}

}  // namespace aquarium
