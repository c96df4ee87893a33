// SPDX-License-Identifier: MIT
#include "saverkit/image.h"

namespace saverkit {

// Interleaves separate channel rows of n bytes into RGBA pixels, filling 4 * n bytes of l; a grey
// value goes to red, green and blue alike, and pixels without an alpha row become opaque.
void bwtorgba(const unsigned char* b, unsigned char* l, int n) {
    for (int i = 0; i < n; ++i, l += 4) {
        l[0] = l[1] = l[2] = b[i];
        l[3] = 0xff;
    }
}

void latorgba(const unsigned char* b, const unsigned char* a, unsigned char* l, int n) {
    for (int i = 0; i < n; ++i, l += 4) {
        l[0] = l[1] = l[2] = b[i];
        l[3] = a[i];
    }
}

void rgbtorgba(const unsigned char* r, const unsigned char* g, const unsigned char* b, unsigned char* l,
               int n) {
    // The output must not overlap the inputs: writing pixel 0 would already replace input bytes 1
    // to 3.
    for (int i = 0; i < n; ++i, l += 4) {
        l[0] = r[i];
        l[1] = g[i];
        l[2] = b[i];
        l[3] = 0xff;
    }
}

void rgbatorgba(const unsigned char* r, const unsigned char* g, const unsigned char* b,
                const unsigned char* a, unsigned char* l, int n) {
    for (int i = 0; i < n; ++i, l += 4) {
        l[0] = r[i];
        l[1] = g[i];
        l[2] = b[i];
        l[3] = a[i];
    }
}

}  // namespace saverkit
