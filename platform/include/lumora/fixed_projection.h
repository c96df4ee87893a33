// SPDX-License-Identifier: MIT
#pragma once
// An engine's projection with fixed planes, as every engine's setProjection
// loads it: the projection matrix is replaced, then the model-view matrix is
// selected and reset. The constants are fixed, so the picture stretches with
// the drawing area.

void loadFrustumProjection(double left, double right, double bottom, double top, double nearZ, double farZ);
void loadOrthoProjection(double left, double right, double bottom, double top, double nearZ, double farZ);
// The identity: eye-space x and y from -1 to 1 fill the view.
void loadIdentityProjection();
