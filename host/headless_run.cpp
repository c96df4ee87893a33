// SPDX-License-Identifier: MIT
#include "headless_run.h"

#include <GL/gl.h>

#include <cstdlib>

#include "exit_status.h"
#include "lumora/clock.h"
#include "lumora/failure.h"
#include "lumora/screensaver_view.h"
#include "settings_overrides.h"

HeadlessRun::~HeadlessRun() { close(); }

int HeadlessRun::open(const char* command, const CommonRunOptions& options) {
    command_ = command;
    // Frames drawn faster than real time have nothing to play sound to: the
    // modules' sounds go to the silent driver unless the caller chose one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Size size = options.size.value_or(defaultDrawingSize(options.preview));
    std::string error;
    if (!checkSettingOverrides(options.module, options.overrides, &error)) return reportUsage(command_, error);
    driver_ = createHeadlessGLDriver(&error);
    if (!driver_) return reportFailure(command_, "no OpenGL to draw with: " + error);
    setGLDriver(driver_.get());

    // Everything that reads the time reads this clock; with a seed it starts
    // at the seed so engines that seed from the clock repeat too.
    useSimulatedClock(options.seed ? static_cast<double>(*options.seed) : clockSeconds());
    applySeed(options);

    bool isUsage = false;
    if (!session_.open(options.module, size, options.preview, &error, &isUsage)) {
        close();
        return isUsage ? reportUsage(command_, error) : reportFailure(command_, error);
    }
    bool missingSheet = false;
    if (!applySettingOverrides(session_.view(), session_.module(), options.overrides, &error, &missingSheet)) {
        close();
        return missingSheet ? reportFailure(command_, error) : reportUsage(command_, error);
    }
    rate_ = options.rate;
    pictures_ = 0;
    stepper_ = std::make_unique<FrameStepper>(*session_.view(), FrameStepper::Pace::Simulated,
                                              rate_ ? *rate_ : kDefaultDisplayRate);
    return kExitOk;
}

int HeadlessRun::step() {
    if (rate_)
        stepper_->advanceTo(static_cast<double>(pictures_) / *rate_);
    else
        stepper_->stepEngineFrame();
    ++pictures_;
    // A display lets a program run at most a frame or two ahead of what it
    // has drawn (the swap waits). Headless nothing does: a module whose frames
    // take the driver longer to draw than to send would queue frames, and the
    // driver's memory for them, without end. Each frame is finished first.
    if (OpenGLView* gl = session_.view()->glView(); gl && gl->openGLContext()->makeCurrentContext()) glFinish();
    if (auto failure = pendingModuleFailure()) return reportFailure(command_, *failure);
    return kExitOk;
}

void HeadlessRun::close() {
    stepper_.reset();
    session_.close();
    if (driver_) {
        setGLDriver(nullptr);
        driver_.reset();
    }
}
