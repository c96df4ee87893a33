// SPDX-License-Identifier: MIT
#include "lumora/aspect_projection.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

// Fits view volumes to a picture's shape and loads them as OpenGL projections. A ViewVolume comes
// from a designed box adjusted here or from a field of view, and then goes to one of the two
// loaders, which need a current GL context. Only one pair of sides moves, about its centre; depth
// is untouched. A 4 by 3 volume in a 1600 by 900 picture becomes 5.33 by 3 under Contain, or 4 by
// 2.25 otherwise.
ViewVolume fitViewVolume(const ViewVolume& designed, double pictureWidth, double pictureHeight, AspectFit fit) {
    const double width = designed.right - designed.left;
    const double height = designed.top - designed.bottom;
    if (!(pictureWidth > 0) || !(pictureHeight > 0) || width == 0 || height == 0) return designed;
    const double picture = pictureWidth / pictureHeight;
    const double volume = std::fabs(width / height);
    ViewVolume out = designed;
    const double cx = (designed.left + designed.right) / 2, cy = (designed.bottom + designed.top) / 2;
    // Contain grows the side that is too short; cover shrinks the one that is too long.
    const bool widen = (picture > volume) == (fit == AspectFit::Contain);
    if (widen) {
        const double half = width / 2 * picture / volume;
        out.left = cx - half;
        out.right = cx + half;
    } else {
        const double half = height / 2 * volume / picture;
        out.bottom = cy - half;
        out.top = cy + half;
    }
    return out;
}

ViewVolume perspectiveVolume(double fovYDegrees, double pictureWidth, double pictureHeight, double nearZ,
                             double farZ) {
    // pi / 360 halves the angle and turns it into radians: 90 degrees with nearZ 1 gives top = 1.
    const double top = nearZ * std::tan(fovYDegrees * std::numbers::pi / 360.0);
    const double aspect = pictureHeight > 0 ? pictureWidth / pictureHeight : 1;
    return ViewVolume{-top * aspect, top * aspect, -top, top, nearZ, farZ};
}

// Leaves the modelview matrix current and reset to identity, so camera transforms must come after
// this call.
void loadFrustum(const ViewVolume& v) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(v.left, v.right, v.bottom, v.top, v.nearZ, v.farZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void loadOrtho(const ViewVolume& v) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(v.left, v.right, v.bottom, v.top, v.nearZ, v.farZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
