// SPDX-License-Identifier: MIT
#pragma once

// Projections that keep a scene's proportions in a picture of any shape.
// An engine's classic projection has fixed constants, so its picture
// stretches with the area; an enhanced drawing fits the same view volume to
// the picture's aspect ratio instead.

struct ViewVolume {
    double left, right, bottom, top, nearZ, farZ;
};

enum class AspectFit {
    // The whole of the designed volume stays visible; the picture's longer
    // side shows more around it.
    Contain,
    // The picture is filled with no empty margin; the designed volume's
    // longer side is cut.
    Cover,
};

// The volume widened or heightened about its centre so that its width over
// its height equals the picture's. A degenerate picture or volume is
// returned unchanged.
ViewVolume fitViewVolume(const ViewVolume& designed, double pictureWidth, double pictureHeight, AspectFit fit);

// A symmetric perspective volume with this vertical field of view (degrees)
// for a picture of this shape.
ViewVolume perspectiveVolume(double fovYDegrees, double pictureWidth, double pictureHeight, double nearZ,
                             double farZ);

// Load the volume into GL_PROJECTION (as glFrustum or glOrtho would) and
// leave GL_MODELVIEW selected and reset, as the engines' setProjection does.
void loadFrustum(const ViewVolume& volume);
void loadOrtho(const ViewVolume& volume);
