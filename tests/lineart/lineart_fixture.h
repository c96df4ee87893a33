// SPDX-License-Identifier: MIT
#pragma once
// A line art view on a small headless GL surface, with fresh settings and a
// fixed random sequence, plus a way to see what one frame draws.

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "lumora/screensaver_view.h"
#include "lumora_test.h"

class LineArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        std::srand(3);
        ASSERT_TRUE(view.initWithFrame({0, 0, 64, 48}, false));
        // The engine's own drawing, which these tests catch.
        view.setLook(Look::Classic);
        view.setFrameSize({64, 48});
    }

    // What one frame draws, caught through GL feedback instead of pixels.
    struct DrawnPrimitives {
        int lineSegments = 0;
        int triangles = 0;
    };
    DrawnPrimitives drawNextFrame() {
        std::vector<GLfloat> buffer(1 << 20);
        DrawnPrimitives drawn;
        if (!view.glView()->openGLContext()->makeCurrentContext()) return drawn;
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        view.animateOneFrame();
        GLint used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "feedback buffer overflowed";
        for (GLint k = 0; k < used;) {
            int token = static_cast<int>(buffer[k++]);
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                ++drawn.lineSegments;
                k += 2 * 3;
            } else if (token == GL_POLYGON_TOKEN) {
                int vertices = static_cast<int>(buffer[k++]);
                drawn.triangles += vertices - 2;
                k += vertices * 3;
            } else if (token == GL_POINT_TOKEN) {
                k += 3;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                k += 1;
            } else {
                k += 3;  // bitmap, draw- and copy-pixel tokens carry one vertex
            }
        }
        return drawn;
    }

    HeadlessGL gl;
    ScratchSettings settings;
    std::unique_ptr<ScreenSaverView> made_ = makeModuleView("lineart");
    ScreenSaverView& view = *made_;
};
