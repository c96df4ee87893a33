// SPDX-License-Identifier: MIT
#include "fish_model.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "fin_membrane.h"

namespace lumora_art::aquarium {

namespace {

// Builds a swimming fish from a look (its proportions and colours) and a pose (its moment of
// motion), and paints it on a square sprite. FishShape turns the two into a spine with a height
// and width at each point, and the body, fins, eyes, mouth, scales and gills all take their places
// from it, so they bend together. drawFish first works out the fins, then paints from back to
// front: far fins, body with its scales, skin lines, near fins and eyes. The tail goes before or
// after the body, depending on the turn.
constexpr int kRings = 130;

// Positions are given as s, a fraction of the body length counted from the nose. Values past 1 lie
// in the tail fin, where the spine goes on but the body's cross-section no longer changes along
// its length.
class FishShape {
public:
    FishShape(const FishLook& look, const Pose& pose) : look_(look), pose_(pose) {}

    double length() const { return look_.length; }

    // The spine from the nose (s = 0) past the tail base (s = 1) to the end
    // of the tail fin, with the swimming wave and the turn's bend in it.
    Vec3 spine(double s) const {
        const double L = look_.length;
        // Puts the middle of body plus tail at the origin, so turning the fish keeps it centred.
        // With a tailLength of 0.3 the nose is at 0.65 L and the tail's end, s = 1.3, at -0.65 L.
        const double centre = (1 + look_.tailLength) / 2;
        // The sway grows from a tenth at the nose to full at the tail base. The clamp stops it
        // growing past s = 1.6.
        const double env = 0.10 + 0.90 * std::pow(std::clamp(s, 0.0, 1.6), 2.0);
        // As phase rises, a crest has to move to a larger s, so the wave runs from head to tail.
        // Phases a whole number apart give the same shape, which lets a beat loop.
        const double wave =
            look_.wave * pose_.amplitude * L * env * std::sin(2 * kPi * (pose_.phase - 0.85 * s));
        // The offset is zero at the nose, largest at s = 0.45 and zero again at 0.9. With bend 1
        // the middle moves by -0.18 L and the tail base by +0.09 L, which gives a curve and not a
        // sideways shift.
        const double bend = pose_.bend * L * 0.9 * (std::pow(s - 0.45, 2) - 0.2025);
        return {L * (centre - s), archAt(s), wave + bend};
    }

    // Points from nose to tail. The difference reaches slightly past s = 0 and s = 1, which works
    // because spine accepts values outside the body.
    Vec3 tangent(double s) const { return normalized(spine(s + 0.004) - spine(s - 0.004)); }

    double archAt(double s) const { return look_.hump * look_.height * 0.35 * std::sin(kPi * std::clamp(s, 0.0, 1.0)); }

    // Two curves meet at look_.peak, where both give the full height: one closes to nothing at the
    // nose, the other narrows to the peduncle share at the tail base and stays there. The peak has
    // to lie below 1, since the rear curve divides by what is left behind it.
    double heightAt(double s) const {
        const double H = look_.height;
        if (s <= 0) return 0;
        double h;
        if (s < look_.peak) {
            const double t = (look_.peak - s) / look_.peak;
            // A smaller noseRound makes a blunter head: halfway from peak to nose, 0.5 gives 0.87
            // of the full height and 1 gives 0.75.
            h = H * std::pow(std::max(0.0, 1 - t * t), look_.noseRound);
        } else {
            const double t = std::min(1.0, (s - look_.peak) / (1 - look_.peak));
            h = H * (look_.peduncle + (1 - look_.peduncle) * std::pow(std::max(0.0, 1 - t * t), 0.8));
        }
        // Thins only the first fifth of the body, and joins the plain curve at s = 0.2, where the
        // factor reaches 1. A snout of 0.4 leaves 0.6 of the height at the very front and 0.86 at
        // s = 0.1.
        if (look_.snout > 0 && s < 0.2) h *= 1 - look_.snout * std::pow(1 - s / 0.2, 1.5);
        return h;
    }

    // Behind the peak the body thins sideways faster than it loses height; at the tail base the
    // width is 0.55 of what widthRatio alone would give.
    double widthAt(double s) const {
        const double t = std::clamp((s - look_.peak) / (1 - look_.peak), 0.0, 1.0);
        return heightAt(s) * look_.widthRatio * (1 - 0.45 * t * t);
    }

    Ring ring(double s) const {
        const Vec3 t = tangent(s);
        // Crossing with the vertical keeps side level, so the body never rolls about its own
        // spine. The spine always advances along x, so the tangent is never vertical and the cross
        // product never vanishes.
        const Vec3 side = normalized(cross({0, 1, 0}, t));
        const Vec3 up = cross(t, side);
        return {spine(s), up, side, heightAt(s), widthAt(s)};
    }

    std::vector<Ring> rings() const {
        std::vector<Ring> out;
        for (int k = 0; k < kRings; ++k) {
            // Cosine spacing crowds the rings at both ends, where the outline curves most. The
            // first step is about 0.00015 of the body, against 0.0078 for even spacing.
            const double s = (1 - std::cos(kPi * k / (kRings - 1))) / 2;
            out.push_back(ring(s));
        }
        // Close the tube behind the tail base.
        Ring cap = ring(1.015);
        cap.height *= 0.35;
        cap.width *= 0.35;
        out.push_back(cap);
        return out;
    }

private:
    // Both are references, so the look and the pose have to outlive the shape.
    const FishLook& look_;
    const Pose& pose_;
};

// The tail fin: rays fanning from the tail base, bending with the wave.
Membrane tailFin(const FishShape& fish, const FishLook& look, const Pose& pose) {
    Membrane m;
    const double f = look.tailLength;
    const double spread = look.height * look.tailSpread * (1 + 0.15 * pose.flare);
    // Slightly less than the body's height there, so the fin's root starts inside the body's
    // outline.
    const double base = fish.heightAt(1.0) * 0.9;
    auto trailing = [&](double v) {  // how far the trailing edge reaches at height v (-1..1)
        const double av = std::fabs(v);
        // The result is a share of tailLength. Forked gives 0.55 in the middle and 1 at the tips,
        // a notch; Rounded gives 1 in the middle and 0.65 at the tips, a bulge.
        switch (look.tail) {
            case TailShape::Forked: return 0.55 + 0.45 * std::pow(av, 1.3);
            case TailShape::Lyre: return 0.45 + 0.55 * std::pow(av, 3.0);
            case TailShape::Truncate: return 0.92 + 0.08 * av;
            case TailShape::Veil: return 1.0 - 0.12 * av * av;
            case TailShape::Double: return 0.62 + 0.38 * std::pow(av, 0.8) - 0.1 * std::pow(std::sin(kPi * av), 2);
            // The upper lobe reaches far back, the lower one half as far.
            case TailShape::Shark: return v > 0 ? 0.3 + 0.7 * std::pow(av, 1.4) : 0.3 + 0.3 * std::pow(av, 1.4);
            case TailShape::Rounded:
            default: return 1.0 - 0.35 * av * av;
        }
    };
    auto at = [&](double t, double v) {
        const double s = 1.0 + f * t;
        // The direction of up is held at the tail base, while the centre below follows the spine
        // onwards, so the fin waves without twisting along its length.
        const Ring r = fish.ring(std::min(s, 1.0));
        const Vec3 centre = fish.spine(s);
        const double lobe = look.tail == TailShape::Shark && v < 0 ? 0.55 : 1.0;
        // Opens fastest near the body. From a base of 1 to a spread of 4, the half height is
        // already about 2.8 at t = 0.5.
        const double half = base + (spread * lobe - base) * std::pow(t, 0.75);
        // A veil droops as it trails.
        const double droop = look.tail == TailShape::Veil ? -0.25 * look.height * t * t : 0;
        return centre + r.up * (v * half + droop);
    };
    const int n = 24;
    // The outline is one closed walk: out along the upper edge, down the trailing edge, and back
    // along the lower edge to the body.
    for (int i = 0; i <= n; ++i) m.outline.push_back(at(trailing(1.0) * i / n, 1.0));
    for (int i = 0; i <= n * 2; ++i) {
        const double v = 1.0 - 2.0 * i / (2 * n);
        m.outline.push_back(at(trailing(v), v));
    }
    for (int i = n; i >= 0; --i) m.outline.push_back(at(trailing(-1.0) * i / n, -1.0));
    for (int k = -6; k <= 6; ++k) {
        const double v = k / 6.0;
        std::vector<Vec3> ray;
        for (int i = 0; i <= 8; ++i) ray.push_back(at(trailing(v) * i / 8.0 * 0.97, v));
        m.rays.push_back(ray);
    }
    m.root = at(0, 0);
    m.normal = fish.ring(1.0).side;
    m.colour = look.tailColour;
    m.alpha = look.finAlpha;
    m.edge = look.finEdge;
    return m;
}

// A fin along the back (top = true) or the belly, between two points of the body.
Membrane medianFin(const FishShape& fish, const FishLook& look, const Pose& pose, bool top) {
    Membrane m;
    const double s0 = top ? look.dorsalStart : look.analStart;
    const double s1 = top ? look.dorsalEnd : look.analEnd;
    const double rel = (top ? look.dorsalHeight : look.analHeight) * (1 + 0.45 * pose.flare);
    const double sign = top ? 1 : -1;
    const int n = 24;
    auto edge = [&](double t) {
        // Rises quickly at the front and trails backwards.
        const double s = s0 + (s1 - s0) * t;
        // The dome is already at about 0.38 of its height at the front, peaks near the middle, and
        // still has about 0.34 at the back.
        const double dome = std::pow(std::sin(kPi * std::min(1.0, t * 0.85 + 0.08)), 0.7);
        // A sail rises along its front edge to a point at the back, then drops to the body.
        constexpr double kTip = 0.78;
        // Both branches give 1 at kTip, so the point has no step. The rear one reaches zero at t =
        // 1.
        const double sail = t < kTip ? std::pow(t / kTip, 0.85) : std::pow(1 - (t - kTip) / (1 - kTip), 0.6);
        const double lift = rel * look.height * mix(dome, sail, look.finPoint);
        // The sail's tip trails far back; its trailing edge sweeps forward to where the fin ends.
        const double sailBack = t < kTip ? std::pow(t / kTip, 1.5) : std::pow(1 - (t - kTip) / (1 - kTip), 0.7);
        // This sweep shapes the belly fin too, since both fins use this function. The dome is
        // swept most at its rear end, the sail at its tip.
        const double back = look.dorsalSweep * mix(std::sin(kPi * t * 0.5), sailBack, look.finPoint);
        // Past the tail base the fin's edge follows the spine on into the tail.
        const double trail = s + back;
        const Ring r = fish.ring(std::min(trail, 1.0));
        return fish.spine(trail) + r.up * (sign * (fish.heightAt(std::min(trail, 1.0)) + lift));
    };
    auto base = [&](double t) {
        const double s = s0 + (s1 - s0) * t;
        const Ring r = fish.ring(s);
        // Rooted at 0.82 of the body's height, inside the skin. The body is painted over this fin,
        // which hides the root and leaves no gap as the spine bends.
        return r.centre + r.up * (sign * r.height * 0.82);
    };
    for (int i = 0; i <= n; ++i) m.outline.push_back(base(static_cast<double>(i) / n));
    for (int i = n; i >= 0; --i) m.outline.push_back(edge(static_cast<double>(i) / n));
    for (int k = 1; k < 10; ++k) {
        const double t = k / 10.0;
        m.rays.push_back({base(t), edge(t)});
    }
    m.root = base(0.5);
    m.normal = fish.ring((s0 + s1) / 2).side;
    m.colour = look.finColour;
    m.alpha = look.finAlpha;
    m.edge = look.finEdge;
    return m;
}

// A paddle fin hinged on the flank: the pectorals behind the gills, the
// pelvics under the belly. `near` picks the flank towards the viewer.
Membrane paddleFin(const FishShape& fish, const FishLook& look, const Pose& pose, bool near, bool pectoral) {
    Membrane m;
    const double s = pectoral ? 0.3 : 0.42;
    // Angles round the ring: 1.95 is a little below the middle of the flank, 2.75 close to the
    // belly. The sign below mirrors them to the other flank.
    const double around = pectoral ? 1.95 : 2.75;
    const Ring r = fish.ring(s);
    const double a = near ? around : -around;
    const Vec3 root = ringPoint(r, a);
    const Vec3 out = near ? r.side : r.side * -1.0;
    const Vec3 back = fish.tangent(s);
    // Only the pectorals beat. The far one is 0.6 radians ahead, so the pair does not move in
    // step; the pelvics hold the middle value.
    const double beat = pectoral ? 0.5 + 0.5 * std::sin(2 * kPi * pose.finPhase + (near ? 0 : 0.6)) : 0.5;
    // Degrees away from the body. With finBeat 1 and no flare, a pectoral swings between 22 and
    // 67, and a pelvic stays at 25.
    const double spreadDeg = (pectoral ? 22 : 15) + (pectoral ? 45 : 20) * pose.finBeat * beat + 20 * pose.flare;
    const double sp = radians(spreadDeg);
    const Vec3 d1 = normalized(back * std::cos(sp) + out * std::sin(sp) + Vec3{0, pectoral ? -0.25 : -0.6, 0});
    const Vec3 d2 = normalized(cross(d1, out));
    const double len = look.length * (pectoral ? look.pectoralSize : look.pelvicSize);
    const double wid = len * (pectoral ? 0.42 : 0.3);
    const int n = 16;
    // The width is zero at both root and tip, so the two edges meet there. The second edge bulges
    // about half as far, which makes the paddle lopsided.
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        m.outline.push_back(root + d1 * (len * u) + d2 * (wid * std::pow(std::sin(kPi * u), 0.8) * (1 - 0.35 * u)));
    }
    for (int i = n; i >= 0; --i) {
        const double u = static_cast<double>(i) / n;
        m.outline.push_back(root + d1 * (len * u) - d2 * (wid * 0.55 * std::pow(std::sin(kPi * u), 0.8)));
    }
    // The steps run from -2 to 3 to suit the wider edge. The rays fan out beyond the outline near
    // the tip, where drawMembrane clips them.
    for (int k = -2; k <= 3; ++k)
        m.rays.push_back({root, root + d1 * (len * 0.92) + d2 * (wid * 0.22 * k)});
    m.root = root;
    m.normal = d2;
    m.colour = look.finColour;
    m.alpha = std::min(0.85, look.finAlpha + 0.1);
    m.edge = look.finEdge;
    return m;
}

void drawEye(cairo_t* cr, const Camera& camera, const FishShape& fish, const FishLook& look, bool near) {
    const double s = look.eyeAt;
    const Ring r = fish.ring(s);
    const double a = near ? 1.0 : -1.0;
    const Vec3 normal = ringNormal(r, a);
    const double facing = camera.facing(normal);
    // The eye is kept slightly past the point where the skin turns away and fades out over that
    // stretch, so it does not pop between pictures: half strength at a facing of 0, full from 0.1.
    if (facing <= -0.1) return;
    const double radius = look.length * look.eyeSize;
    // Raised off the skin by a quarter of its radius, so the eye bulges.
    const Vec3 centre = ringPoint(r, a) + normal * (radius * 0.25);
    const Vec3 t1 = normalized(fish.tangent(s) * -1.0);
    const Vec3 t2 = normalized(cross(normal, t1));
    const double fade = std::clamp((facing + 0.1) * 5, 0.0, 1.0);

    cairo_save(cr);
    // Without a usable disc there is no eye and no highlight either; the restore here pairs with
    // the save above.
    if (!transformToDisc(cr, camera, centre, t1 * radius, t2 * radius)) {
        cairo_restore(cr);
        return;
    }
    // A dark socket, the iris, the pupil, and the light caught on the lens.
    cairo_arc(cr, 0, 0, 1.12, 0, 2 * kPi);
    setRgba(cr, look.outline, 0.65 * fade);
    cairo_fill(cr);
    cairo_pattern_t* iris = cairo_pattern_create_radial(-0.15, 0.15, 0.1, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(iris, 0, look.iris.r, look.iris.g, look.iris.b, fade);
    const Rgb dark = scaleRgb(look.iris, 0.45);
    cairo_pattern_add_color_stop_rgba(iris, 1, dark.r, dark.g, dark.b, fade);
    cairo_set_source(cr, iris);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);
    cairo_arc(cr, 0.06, 0, 0.55, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, fade);
    cairo_fill(cr);
    cairo_restore(cr);

    // The highlight stays round and above the pupil whatever the eye's tilt, so a
    // mirrored picture shows it in the same place.
    const Projected c = camera.project(centre);
    // Worked out in sprite pixels, with a floor that keeps the glint visible on small sprites.
    const double hr = std::max(0.8, radius * camera.view().scale * 0.28);
    cairo_pattern_t* glint = cairo_pattern_create_radial(c.x, c.y - hr * 1.1, 0, c.x, c.y - hr * 1.1, hr);
    cairo_pattern_add_color_stop_rgba(glint, 0, 1, 1, 1, 0.95 * fade);
    cairo_pattern_add_color_stop_rgba(glint, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glint);
    cairo_arc(cr, c.x, c.y - hr * 1.1, hr, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glint);
}

void drawMouth(cairo_t* cr, const Camera& camera, const FishShape& fish, const FishLook& look, const Pose& pose) {
    // The gape: a dark line from the lips back along the head; an open mouth
    // shows as a dark oval at the tip of the snout.
    const double s0 = 0.012, s1 = 0.06 + 0.02 * pose.mouth;
    // Both sides are tried, and strokeOnSkin leaves out whichever faces away.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Vec3> pts, normals;
        for (int i = 0; i <= 8; ++i) {
            const double s = s0 + (s1 - s0) * i / 8.0;
            const Ring r = fish.ring(s);
            const double a = side * (kPi / 2 + 0.35);
            pts.push_back(ringPoint(r, a));
            normals.push_back(ringNormal(r, a));
        }
        strokeOnSkin(cr, camera, pts, normals, look.outline, 0.55, std::max(1.0, camera.view().scale * look.length * 0.006));
    }
    if (pose.mouth > 0.02) {
        const Ring r = fish.ring(0.01);
        const Vec3 tip = fish.spine(0.0) + r.up * (-0.15 * look.height);
        const double rm = look.height * 0.16 * pose.mouth;
        cairo_save(cr);
        if (transformToDisc(cr, camera, tip, r.up * (rm * 1.2), r.side * (rm * 1.0))) {
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.12, 0.02, 0.03, 0.9);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // Seen from the side the open jaw drops a little below the snout.
        const Projected p = camera.project(tip);
        // 1 in profile and 0 head-on. The oval narrows and fades with it, so at a yaw of 60 its
        // opacity is 0.4 and the disc above carries the open mouth.
        const double side = std::fabs(std::cos(radians(pose.yaw)));
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // The floor of 0.15 keeps the horizontal scale above zero when the fish is seen head-on;
        // cairo cannot work with a matrix that has no inverse.
        cairo_scale(cr, std::max(0.15, side) * rm * camera.view().scale * 0.7, rm * camera.view().scale * 1.1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // Restoring before the fill is fine because cairo's current path is not part of the saved
        // state; the ellipse keeps its shape.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.15, 0.03, 0.04, 0.8 * side);
        cairo_fill(cr);
    }
}

// Overlapping scales: each a faint dark rim on its back edge and a glint on
// its front, fading out where the skin turns away. The scales are gathered
// into a few paths by how far they have faded, since every separate stroke
// inside the body's outline costs a pass over the whole sprite.
void drawScales(cairo_t* cr, const Camera& camera, const FishShape& fish, const FishLook& look) {
    if (look.scaleRows <= 0) return;
    const int rows = look.scaleRows, around = std::max(8, rows * 2 / 3);
    const double width = std::max(0.7, camera.view().scale * look.length * 0.0035);
    constexpr int kFades = 4;
    std::vector<Projected> rims[kFades][4], glints[kFades];
    for (int i = 2; i < rows; ++i) {
        // Leaves the head and the tail base bare: with 30 rows the scales run from s = 0.30 to
        // about 0.90.
        const double s = 0.26 + 0.66 * i / rows;
        const Ring r = fish.ring(s);
        if (r.height < 1e-3) continue;
        const Vec3 along = fish.tangent(s) * (-1.0);
        for (int j = 0; j < around; ++j) {
            // Odd rows are shifted by half a scale, so the scales overlap like roof tiles.
            const double a = 2 * kPi * (j + 0.5 * (i % 2)) / around;
            const Vec3 normal = ringNormal(r, a);
            const double facing = camera.facing(normal);
            if (facing < 0.25) continue;
            const double size = 0.66 / rows * 0.6;
            const Vec3 centre = ringPoint(r, a);
            const Vec3 across = normalized(cross(normal, along));
            // Sorts each scale by how squarely it faces the viewer. A facing of 0.4 gives 1.5 and
            // lands in group 1; from about 0.55 on everything is in group 3, the strongest.
            const int fade = std::min(kFades - 1, static_cast<int>((facing - 0.25) * 2.5 * kFades));
            rims[fade][0].push_back(camera.project(centre + across * (look.length * size * 0.8)));
            rims[fade][1].push_back(camera.project(centre - along * (look.length * size * 0.6)));
            rims[fade][2].push_back(camera.project(centre - across * (look.length * size * 0.8)));
            rims[fade][3].push_back(camera.project(centre));
            glints[fade].push_back(camera.project(centre));
        }
    }
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int f = 0; f < kFades; ++f) {
        const double strength = (f + 1.0) / kFades;
        cairo_new_path(cr);
        for (size_t k = 0; k < rims[f][0].size(); ++k) {
            const Projected &up = rims[f][0][k], &back = rims[f][1][k], &down = rims[f][2][k], &c = rims[f][3][k];
            cairo_move_to(cr, up.x, up.y);
            // The control points sit behind the centre and halfway out to each end, which rounds
            // the rim towards the tail.
            cairo_curve_to(cr, back.x + (up.x - c.x) * 0.5, back.y + (up.y - c.y) * 0.5,
                           back.x + (down.x - c.x) * 0.5, back.y + (down.y - c.y) * 0.5, down.x, down.y);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.09 * strength);
        // One stroke covers the whole group, so rims that cross within it do not darken each
        // other.
        cairo_stroke(cr);
        for (const Projected& c : glints[f]) {
            // Without a new sub-path, each arc would be joined to the one before by a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, width * 0.9, 0, 2 * kPi);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.07 * strength);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawGillCover(cairo_t* cr, const Camera& camera, const FishShape& fish, const FishLook& look) {
    const double width = std::max(1.0, camera.view().scale * look.length * 0.007);
    for (int k = 0; k < look.gillSlits; ++k) {
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vec3> pts, normals;
            for (int i = 0; i <= 10; ++i) {
                const double a = side * (1.0 + 0.9 * i / 10.0);
                const Ring r = fish.ring(0.2 + 0.022 * k + 0.01 * i / 10.0);
                pts.push_back(ringPoint(r, a));
                normals.push_back(ringNormal(r, a));
            }
            strokeOnSkin(cr, camera, pts, normals, look.outline, 0.45, width);
        }
    }
    // The slits replace the gill cover, so a look with at least one of them never gets the curved
    // line below.
    if (look.gillSlits > 0) return;
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Vec3> pts, normals;
        for (int i = 0; i <= 20; ++i) {
            const double a = side * (0.45 + 2.2 * i / 20.0);
            // Bows the line towards the nose across the flank: s is about 0.26 at its upper end,
            // 0.19 at mid-flank and 0.20 at its lower end.
            const double s = 0.24 - 0.05 * std::pow(std::sin(a), 2) + 0.03 * std::cos(a);
            const Ring r = fish.ring(s);
            pts.push_back(ringPoint(r, a));
            normals.push_back(ringNormal(r, a));
        }
        strokeOnSkin(cr, camera, pts, normals, look.outline, 0.3, width);
    }
}

}  // namespace

void drawFish(cairo_t* cr, int size, const FishLook& look, const Pose& pose, double fill) {
    View view;
    view.yaw = pose.yaw;
    view.pitch = pose.pitch;
    view.roll = pose.roll;
    view.centreX = size / 2.0;
    view.centreY = size / 2.0;
    // Nose to tail end takes up the share fill of the sprite in profile. For 512 pixels, fill 0.9,
    // length 1 and tailLength 0.28, the scale is 360 pixels per unit.
    view.scale = size * fill / (look.length * (1 + look.tailLength));
    const Camera camera(view);
    const FishShape fish(look, pose);
    const double px = size / 512.0;

    const Membrane tail = tailFin(fish, look, pose);
    const Membrane dorsal = medianFin(fish, look, pose, true);
    const Membrane anal = medianFin(fish, look, pose, false);
    const Membrane pectoralNear = paddleFin(fish, look, pose, true, true);
    const Membrane pectoralFar = paddleFin(fish, look, pose, false, true);
    const Membrane pelvicNear = paddleFin(fish, look, pose, true, false);
    const Membrane pelvicFar = paddleFin(fish, look, pose, false, false);
    const double bodyDepth = camera.project(fish.spine(0.5)).depth;
    // The tail has to be nearer than mid-body by half the body's height before it goes in front,
    // so small swings of the swimming beat leave it behind the body.
    const bool tailInFront = camera.project(fish.spine(1.0 + look.tailLength * 0.5)).depth > bodyDepth + look.height * 0.5;

    // Used here and, negated, after the body, so each paddle fin is drawn exactly once, on the
    // correct side of it.
    auto farSide = [&](const Membrane& fin) { return camera.project(fin.root).depth < bodyDepth; };
    for (const Membrane* fin : {&pelvicNear, &pelvicFar, &pectoralNear, &pectoralFar})
        if (farSide(*fin)) drawMembrane(cr, camera, *fin, px);
    if (!tailInFront) drawMembrane(cr, camera, tail, px);
    if (look.dorsalHeight > 0) drawMembrane(cr, camera, dorsal, px);
    if (look.analHeight > 0) drawMembrane(cr, camera, anal, px);

    SkinFinish finish;
    finish.gloss = look.gloss;
    finish.outline = look.outline;
    const SkinFunction skin = look.skin;
    drawTube(cr, camera, fish.rings(), [skin](double s, double a) { return skin(s, a); }, finish, 60,
             [&] { drawScales(cr, camera, fish, look); });
    drawGillCover(cr, camera, fish, look);
    drawMouth(cr, camera, fish, look, pose);
    if (tailInFront) drawMembrane(cr, camera, tail, px);
    for (const Membrane* fin : {&pelvicNear, &pelvicFar, &pectoralNear, &pectoralFar})
        if (!farSide(*fin)) drawMembrane(cr, camera, *fin, px);
    // The eyes come last, over fins and skin lines. Both are requested, and drawEye drops one that
    // is turned away.
    drawEye(cr, camera, fish, look, true);
    drawEye(cr, camera, fish, look, false);
}

}  // namespace lumora_art::aquarium
