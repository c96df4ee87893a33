// SPDX-License-Identifier: MIT
// The headless GL draws on the calling thread: Mesa's software renderer,
// given drawing threads, can free a frame's fence while one of them still
// unlocks it (see QueuedFrames). A count the caller chose is kept.
#include <dirent.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "lumora/gl_driver.h"
#include "lumora/gl_saver_view.h"

namespace {
const uint32_t kFormat[] = {kPFAAccelerated, 0};

class ClearingView : public GLSaverView {
public:
    ClearingView() : GLSaverView("circles", kFormat) {}

protected:
    void setUpGL(int width, int height) override { glViewport(0, 0, width, height); }
    void drawFrame() override {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// Threads of this process whose name says they are the renderer's.
int rendererThreads() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    while (dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("llvmpipe", 0) == 0) ++count;
    }
    closedir(tasks);
    return count;
}

// Exits with the number of renderer threads once a headless driver has
// drawn a frame (100 when it could not), waiting up to half a minute for
// that number to reach expected: a drawing thread names itself once it runs.
// Runs in a fresh process: Mesa reads the thread count when the process
// first initialises its display.
[[noreturn]] void drawAndExitWithThreadCount(const char* chosen, int expected) {
    if (chosen)
        setenv("LP_NUM_THREADS", chosen, 1);
    else
        unsetenv("LP_NUM_THREADS");
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) std::exit(100);
    setGLDriver(driver.get());
    {
        ClearingView view;
        if (!view.initWithFrame(Rect{0, 0, 64, 64}, false)) std::exit(100);
        view.setFrameSize(Size{64, 64});
        view.animateOneFrame();
        if (view.glView()->readPixels().empty()) std::exit(100);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int count = rendererThreads();
    while (count != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        count = rendererThreads();
    }
    std::exit(count);
}
}  // namespace

TEST(HeadlessThreads, DrawsOnTheCallingThreadUnlessACountIsChosen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* chosen;
        int threads;
    } cases[] = {{nullptr, 0}, {"2", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "(not set)");
        EXPECT_EXIT(drawAndExitWithThreadCount(c.chosen, c.threads), ::testing::ExitedWithCode(c.threads), "");
    }
}
