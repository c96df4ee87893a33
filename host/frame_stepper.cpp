// SPDX-License-Identifier: MIT
#include "frame_stepper.h"

#include <algorithm>
#include <cmath>

#include "lumora/clock.h"
#include "lumora/failure.h"
#include "lumora/screensaver_view.h"

Size defaultDrawingSize(bool preview) { return preview ? Size{296, 184} : Size{800, 600}; }

int millisecondsUntil(double now, double due) {
    if (!(due > now)) return 0;
    // A day at most: far past any frame interval, and within an int.
    return static_cast<int>(std::ceil(std::min(due - now, 86400.0) * 1000.0));
}

double engineInterval(const ScreenSaverView& view) {
    const double interval = view.animationTimeInterval();
    return interval > 0 && std::isfinite(interval) ? interval : ScreenSaverView::kHostFrameInterval;
}

FrameStepper::FrameStepper(ScreenSaverView& view, Pace pace, double displayRate)
    : view_(view), pace_(pace), displayPeriod_(displayRate > 0 ? 1.0 / displayRate : 1.0 / kDefaultDisplayRate) {}

bool FrameStepper::drawsAtDisplayRate() const { return view_.drawsAtDisplayRate(); }

void FrameStepper::runEngineFrame() {
    const double interval = engineInterval(view_);
    view_.animateOneFrame();
    if (clockIsSimulated()) advanceSimulatedClock(interval);
    // Phases count from when the frame was due; in real time, one that ran
    // more than an interval late counts from when it ran.
    const bool late = pace_ == Pace::RealTime && now_ - nextEngineFrame_ >= interval;
    lastEngineFrame_ = late ? now_ : nextEngineFrame_;
    lastInterval_ = interval;
    nextEngineFrame_ += interval;
    // Late in real time: the next engine frame is one interval from now, not
    // a burst to catch up.
    if (pace_ == Pace::RealTime && nextEngineFrame_ < now_) nextEngineFrame_ = now_;
}

void FrameStepper::drawPicture() {
    DisplayFrame frame;
    frame.interval = lastInterval_;
    frame.phase = lastInterval_ > 0 ? std::clamp((now_ - lastEngineFrame_) / lastInterval_, 0.0, 1.0) : 0;
    frame.elapsed = drewAny_ ? now_ - lastPicture_ : displayPeriod_;
    view_.drawDisplayFrame(frame);
    drewAny_ = true;
    lastPicture_ = now_;
}

FrameStepper::Step FrameStepper::advanceTo(double now) {
    Step step;
    if (!started_) {
        started_ = true;
        nextEngineFrame_ = nextPicture_ = now;
    }
    now_ = std::max(now, now_);
    while (now_ >= nextEngineFrame_ && !pendingModuleFailure()) {
        runEngineFrame();
        ++step.engineFrames;
        if (pace_ == Pace::RealTime) break;
    }
    if (pendingModuleFailure()) return step;
    if (drawsAtDisplayRate()) {
        // Simulated time draws a picture at every time the caller names.
        if (pace_ == Pace::Simulated || now_ >= nextPicture_) {
            drawPicture();
            step.drewPicture = step.pictureChanged = true;
            nextPicture_ += displayPeriod_;
            if (nextPicture_ <= now_) nextPicture_ = now_ + displayPeriod_;
        }
    } else {
        step.pictureChanged = step.engineFrames > 0;
    }
    return step;
}

FrameStepper::Step FrameStepper::stepEngineFrame() {
    Step step;
    if (!started_) {
        started_ = true;
        nextEngineFrame_ = now_;
    }
    now_ = nextEngineFrame_;
    runEngineFrame();
    step.engineFrames = 1;
    if (pendingModuleFailure()) return step;
    if (drawsAtDisplayRate()) {
        drawPicture();
        step.drewPicture = true;
    }
    step.pictureChanged = true;
    return step;
}

double FrameStepper::nextDue() const {
    if (!started_) return now_;
    return drawsAtDisplayRate() ? std::min(nextEngineFrame_, nextPicture_) : nextEngineFrame_;
}
