// SPDX-License-Identifier: MIT
#pragma once
// The square a module stands a whole picture on.

namespace saverkit {

// Which edge of the square the picture's first row lies along.
enum class FirstRow {
    AtBottom,  // texture row 0 along y = -1
    AtTop,     // texture row 0 along y = 1: a picture stored top row first shows upright
};

// Draws the square from (-1, -1) to (1, 1) at z = 0 of the current matrix as
// one polygon, white and opaque, covered once by the bound texture.
void drawTexturedSquare(FirstRow firstRow);

}  // namespace saverkit
