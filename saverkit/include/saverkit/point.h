// SPDX-License-Identifier: MIT
#pragma once

namespace saverkit {

// A position or direction in 3-D: every engine keeps its camera as cam (eye),
// camd (point looked at) and upv (up vector), handed to gluLookAt in that order.
struct point {
    float x;
    float y;
    float z;
};

}  // namespace saverkit
