// SPDX-License-Identifier: MIT
// main() of every test program: the run is headless (no X server, Mesa's
// software GL through EGL on the calling thread, silent audio) and hermetic
// (its own settings folder, the modules of this build).
#include <gtest/gtest.h>

#include <cstdlib>

#include "lumora_test.h"

int main(int argc, char** argv) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("EGL_PLATFORM", "surfaceless", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's software renderer draws on the calling thread instead of handing
    // frames to drawing threads. With threads, Mesa 22 frees a finished
    // frame's fence while the thread that signalled it may still be unlocking
    // it, and under load that late write corrupts the heap; the tests draw
    // frames back to back without waiting, which is when it reuses them. The
    // pictures are the same either way; the programs the tests start inherit
    // the setting.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("LUMORA_MODULE_PATH", LUMORA_TEST_MODULE_ROOT, 1);
    ScratchSettings settings;  // a fresh XDG_CONFIG_HOME for the whole program
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
