// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "frame_stepper.h"
#include "lumora/gl_driver.h"
#include "lumora/screensaver_view.h"
#include "view_session.h"

// A module run headless the way `lumora render` runs it: GL through EGL, the
// simulated clock (starting at the seed when there is one), rand() and
// random() seeded, the view created at the size asked for and the --set
// overrides applied. Commands that draw headless share it so that they all see
// exactly the same frames.
class HeadlessRun {
public:
    HeadlessRun() = default;
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Returns kExitOk, or the status to exit with after printing one line
    // "lumora COMMAND: reason".
    int open(const char* command, const CommonRunOptions& options);
    // One picture. Without a rate: one engine frame (animateOneFrame, then
    // the clock moves on by the module's interval) and, for a view that
    // draws at the display's rate, its picture right after it. With a rate
    // of HZ: the picture 1/HZ simulated seconds after the last, after every
    // engine frame due by then. Returns kExitOk, or kExitFailure when the
    // module reported a failure (already printed).
    int step();
    ScreenSaverView* view() const { return session_.view(); }
    const LoadedModule& module() const { return session_.module(); }
    void close();

private:
    const char* command_ = "";
    std::unique_ptr<GLDriver> driver_;
    ViewSession session_;
    std::unique_ptr<FrameStepper> stepper_;
    std::optional<int> rate_;
    long long pictures_ = 0;
};
