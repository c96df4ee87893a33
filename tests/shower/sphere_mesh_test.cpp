// SPDX-License-Identifier: MIT
// The sphere mesh covers exactly the pixels gluSphere covers: spheres of the
// shower's size and larger ones, some cut by the near plane or the picture's
// edge, added up as the shower adds its particles, on a surface with a depth
// buffer and on one without.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "lumora/gl_view.h"
#include "lumora_test.h"
#include "saverkit/sphere_mesh.h"

namespace {

struct SphereCase {
    const char* name;
    double radius;
    int slices, stacks;
    const uint32_t* pixelFormat;
};

void PrintTo(const SphereCase& c, std::ostream* out) { *out << c.name; }

const SphereCase kCases[] = {
    {"shower particle", 0.005, 8, 8, kDepthPixelFormat},
    {"large, fine", 0.3, 32, 32, kDepthPixelFormat},
    {"large, coarse", 0.2, 5, 3, kDepthPixelFormat},
    {"fewest divisions", 0.25, 2, 2, kDepthPixelFormat},
    {"large, no depth buffer", 0.3, 32, 32, kFlatPixelFormat},
};

// Places around the cube seen from the shower's camera: inside, against the
// picture's edges, and (for the larger spheres) cut by the near plane.
constexpr float kPlaces[][3] = {
    {0.5f, 0.5f, 0.5f}, {0.1f, 0.9f, 0.2f}, {0.95f, 0.05f, 0.8f}, {0.5f, 0.5f, 1.45f},
    {-0.4f, 0.5f, 0.5f}, {0.3f, 1.2f, 0.9f}, {0.52f, 0.49f, 0.51f},
};

class SphereMeshTest : public ::testing::TestWithParam<SphereCase> {
protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()) << gl.error(); }
    void TearDown() override {
        if (view) view->removeFromSuperview();
    }

    // The picture drawSphere(i) makes for every place i, as the shower draws.
    std::vector<uint8_t> picture(const std::function<void()>& drawAll) {
        if (!view) {
            view = static_cast<OpenGLView*>(
                root.addSubview(std::make_unique<OpenGLView>(Rect{}, PixelFormat(GetParam().pixelFormat))));
            view->setFrameSize({160, 90});
        }
        EXPECT_TRUE(view->openGLContext()->makeCurrentContext());
        glViewport(0, 0, 160, 90);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.5, 0.5, -0.5, 0.5, 0.5, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.62, 0.5, 1.49, 0.5, 0.5, 0.5, 0, 1, 0);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_DEPTH_TEST);
        drawAll();
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        return view->readPixels();
    }

    // Each place in its own shade of grey, brighter in turn.
    template <typename DrawOne>
    static void eachPlace(DrawOne drawOne) {
        int k = 0;
        for (const auto& place : kPlaces) {
            const float g = 0.2f + 0.1f * static_cast<float>(k++);
            glColor4f(g, g, g, 1.0f);
            glPushMatrix();
            glTranslatef(place[0], place[1], place[2]);
            drawOne();
            glPopMatrix();
        }
    }

    HeadlessGL gl;
    View root;
    OpenGLView* view = nullptr;
};

TEST_P(SphereMeshTest, CoversTheSamePixelsAsGluSphere) {
    const SphereCase& c = GetParam();
    const std::vector<uint8_t> expected = picture([&] {
        GLUquadric* quadric = gluNewQuadric();
        ASSERT_NE(quadric, nullptr);
        gluQuadricNormals(quadric, GLU_SMOOTH);
        gluQuadricTexture(quadric, GL_FALSE);
        eachPlace([&] { gluSphere(quadric, c.radius, c.slices, c.stacks); });
        gluDeleteQuadric(quadric);
    });
    const saverkit::SphereMesh mesh = saverkit::sphereMesh(c.radius, c.slices, c.stacks);
    const std::vector<uint8_t> drawn = picture([&] {
        const saverkit::SphereMeshDrawing sphere(mesh);
        eachPlace([&] { sphere.draw(); });
    });
    ASSERT_FALSE(expected.empty());
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](uint8_t v) { return v != 0 && v != 255; }), 0)
        << "the spheres should light some pixels";
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Spheres, SphereMeshTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SphereCase>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

}  // namespace
