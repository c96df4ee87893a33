// SPDX-License-Identifier: MIT
// Milliseconds per picture of each stage of the enhanced look's pipeline at
// 1280 x 720 and 1920 x 1080 on the headless GL driver, with Mesa's software
// renderer on one thread as `lumora run` keeps it for pictures up to 1080p.
// Each figure is one picture of a view that uses that stage alone (the
// "clear" row is the cost of a picture that uses none); the CPU time counts
// every thread of the process.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "lumora/aspect_projection.h"
#include "lumora/gl_driver.h"
#include "lumora/gl_saver_view.h"

namespace {
const uint32_t kFormat[] = {kPFAAccelerated, 0};

// Set before the driver starts its threads.
const bool kOneThread = [] { return setenv("LP_NUM_THREADS", "1", 0) == 0; }();

using Drawing = std::function<void(LookPipeline&, long picture)>;

class StageView : public GLSaverView {
public:
    explicit StageView(Drawing drawing) : GLSaverView("circles", kFormat), drawing_(std::move(drawing)) {}
    long picture = 0;

protected:
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    void setUpGL(int, int) override {}
    void drawFrame() override {}
    void drawEnhanced(const DisplayFrame&) override { drawing_(pipeline(), picture++); }

private:
    Drawing drawing_;
};

void pixelProjection(const LookPipeline& p) {
    loadOrtho(ViewVolume{0, static_cast<double>(p.width()), 0, static_cast<double>(p.height()), -1, 1});
}

// A few hundred glowing points spread over the picture, moving each picture.
void someSprites(LookPipeline& p, long picture, int count) {
    pixelProjection(p);
    GlowSprites sprites;
    sprites.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double a = i * 2.399963 + picture * 0.01;
        const double r = std::sqrt((i + 0.5) / count) * p.height() * 0.45;
        sprites.add(static_cast<float>(p.width() / 2 + r * std::cos(a)), static_cast<float>(p.height() / 2 + r * std::sin(a)),
                    0, static_cast<float>(4 + (i % 5) * 2 * p.pixelScale()), 1.2f, 0.8f, 0.5f);
    }
    p.drawSprites(sprites);
}

void someLines(LookPipeline& p, long picture, int count) {
    pixelProjection(p);
    FeatheredLines lines;
    lines.setWidth(static_cast<float>(1.5 * p.pixelScale()), static_cast<float>(2 * p.pixelScale()));
    std::vector<FeatheredLines::Point> strip;
    for (int i = 0; i <= count; ++i) {
        const double a = i * 0.7 + picture * 0.01;
        strip.push_back({static_cast<float>(p.width() * (0.5 + 0.45 * std::cos(a * 1.3))),
                         static_cast<float>(p.height() * (0.5 + 0.45 * std::sin(a))), 0, 0.4f, 0.9f, 1.0f, 1});
    }
    lines.addStrip(strip, false);
    p.drawLines(lines);
}

void run(benchmark::State& state, const Drawing& drawing) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!kOneThread || !driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    {
        StageView view(drawing);
        view.initWithFrame({0, 0, static_cast<double>(width), static_cast<double>(height)}, false);
        view.setFrameSize({static_cast<double>(width), static_cast<double>(height)});
        view.animateOneFrame();
        const DisplayFrame frame{0.5, 0.1, 1 / 60.0};
        for (int i = 0; i < 3; ++i) view.drawDisplayFrame(frame);  // made on first use
        glFinish();
        for (auto _ : state) {
            view.drawDisplayFrame(frame);
            glFinish();  // count the drawing, not just its submission
        }
        view.glView()->openGLContext()->makeCurrentContext();
    }
    setGLDriver(nullptr);
}

// No stage: the view's picture cleared.
void BM_Clear(benchmark::State& state) {
    run(state, [](LookPipeline&, long) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
}
// The float offscreen picture and its tone mapping into the view's picture.
void BM_FloatSceneToneMapped(benchmark::State& state) {
    run(state, [](LookPipeline& p, long) { p.beginScene(); });
}
void BM_EightBitSceneToneMapped(benchmark::State& state) {
    run(state, [](LookPipeline& p, long) {
        SceneSettings scene;
        scene.highRange = false;
        p.beginScene(scene);
    });
}
void BM_Multisample4(benchmark::State& state) {
    run(state, [](LookPipeline& p, long) {
        SceneSettings scene;
        scene.samples = 4;
        p.beginScene(scene);
    });
}
void BM_Multisample4WithDepth(benchmark::State& state) {
    run(state, [](LookPipeline& p, long) {
        SceneSettings scene;
        scene.samples = 4;
        scene.depth = true;
        p.beginScene(scene);
    });
}
void BM_Bloom(benchmark::State& state) {
    run(state, [](LookPipeline& p, long) {
        p.beginScene();
        p.setBloom({0.8f, 1.0f});
    });
}
void BM_Trails(benchmark::State& state) {
    run(state, [](LookPipeline& p, long) {
        SceneSettings scene;
        scene.trailHalfLife = 0.2;
        p.beginScene(scene);
    });
}
void BM_Sprites500(benchmark::State& state) {
    run(state, [](LookPipeline& p, long picture) {
        p.beginScene();
        someSprites(p, picture, 500);
    });
}
void BM_Sprites5000(benchmark::State& state) {
    run(state, [](LookPipeline& p, long picture) {
        p.beginScene();
        someSprites(p, picture, 5000);
    });
}
void BM_FeatheredLines500(benchmark::State& state) {
    run(state, [](LookPipeline& p, long picture) {
        p.beginScene();
        someLines(p, picture, 500);
    });
}
// Everything at once: 4 samples, trails, 500 sprites, 500 lines and bloom.
void BM_AllStages(benchmark::State& state) {
    run(state, [](LookPipeline& p, long picture) {
        SceneSettings scene;
        scene.samples = 4;
        scene.trailHalfLife = 0.2;
        p.beginScene(scene);
        someSprites(p, picture, 500);
        someLines(p, picture, 500);
        p.setBloom({0.8f, 1.0f});
    });
}

#define LOOK_STAGE(name)                                                                              \
    BENCHMARK(name)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime() \
        ->MeasureProcessCPUTime()->MinTime(1.0)
LOOK_STAGE(BM_Clear);
LOOK_STAGE(BM_FloatSceneToneMapped);
LOOK_STAGE(BM_EightBitSceneToneMapped);
LOOK_STAGE(BM_Multisample4);
LOOK_STAGE(BM_Multisample4WithDepth);
LOOK_STAGE(BM_Bloom);
LOOK_STAGE(BM_Trails);
LOOK_STAGE(BM_Sprites500);
LOOK_STAGE(BM_Sprites5000);
LOOK_STAGE(BM_FeatheredLines500);
LOOK_STAGE(BM_AllStages);
}  // namespace
