// SPDX-License-Identifier: MIT
#pragma once
#include <optional>

#include "lumora/display_frame.h"
#include "lumora/geometry.h"

class ScreenSaverView;

// The drawing area when none is given: a window, or the settings window's
// preview pane.
Size defaultDrawingSize(bool preview);
// Pictures a second at most for a view that draws at the display's rate,
// unless the person asks for another rate.
constexpr double kDefaultDisplayRate = 60;
// The seconds between engine frames the host keeps to: the view's interval,
// or the host's default frame interval when the view's is not a positive
// number (a speed setting at the top of its range, a broken module).
double engineInterval(const ScreenSaverView& view);

// Whole milliseconds to sleep from `now` until `due` (seconds): rounded up,
// so that a wait for less than a millisecond still sleeps instead of
// returning at once and polling until the time comes. 0 when it is due.
int millisecondsUntil(double now, double due);

// Drives one view for every host: run, the headless commands and the
// settings window's preview. The engine moves on once per interval through
// animateOneFrame; a view that draws at the display's rate is also asked for
// pictures at that rate, each told how far it falls between engine frames.
// Time is the caller's, in seconds from any origin.
class FrameStepper {
public:
    enum class Pace {
        // The caller's clock runs on its own: an engine frame that comes late
        // is not made up for (the next is due one interval after it ran), as
        // a timer that fell behind would do.
        RealTime,
        // Time moves only as the caller says: every engine frame due by then
        // runs, at exactly its place on the engine's timeline.
        Simulated,
    };
    // displayRate: pictures a second for a view that draws at the display's rate.
    FrameStepper(ScreenSaverView& view, Pace pace, double displayRate);

    struct Step {
        int engineFrames = 0;  // animateOneFrame calls
        bool drewPicture = false;  // a drawDisplayFrame call
        // The view's picture changed: after an engine frame of a view that
        // draws only then, or after a display picture.
        bool pictureChanged = false;
    };
    // Does what is due at `now`: the engine frames, then (for a view that
    // draws at the display's rate) one picture: in real time when one is
    // due, in simulated time always (the caller names the pictures' times). The first call
    // starts the timeline: an engine frame and a picture are due at once.
    // The simulated clock, when installed, moves on by each engine frame's
    // interval. Stops early when the module reported a failure.
    Step advanceTo(double now);
    // One engine frame and, for a view that draws at the display's rate, its
    // picture right after it (phase 0); `now` moves on by the interval.
    // Headless commands without a rate step this way: one picture per
    // engine frame, as in the classic look.
    Step stepEngineFrame();
    // When something is next due, on the caller's timeline.
    double nextDue() const;
    double now() const { return now_; }

private:
    bool drawsAtDisplayRate() const;
    void runEngineFrame();
    void drawPicture();

    ScreenSaverView& view_;
    Pace pace_;
    double displayPeriod_;
    bool started_ = false;
    double now_ = 0;
    double nextEngineFrame_ = 0;
    double lastEngineFrame_ = 0, lastInterval_ = 0;
    double nextPicture_ = 0, lastPicture_ = 0;
    bool drewAny_ = false;
};
