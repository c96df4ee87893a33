// SPDX-License-Identifier: MIT
#pragma once
#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame_stepper.h"
#include "view_session.h"

class ScreenSaverView;

// A drawing area that runs one module's view, created with the preview flag
// at the area's size, at the module's own interval (and, in the enhanced
// look, its pictures at the display's rate). Each frame is drawn
// offscreen through the installed GL driver and copied into the area. A new
// size for the area is a new size for the view (which restarts its engine).
class PreviewPane {
public:
    PreviewPane();
    ~PreviewPane();
    PreviewPane(const PreviewPane&) = delete;
    PreviewPane& operator=(const PreviewPane&) = delete;

    GtkWidget* widget() const { return area_; }

    // Runs the module; returns false with a reason shown in the pane (the
    // view may still exist without GL, for its sheet).
    bool show(const std::string& moduleName, std::string* error);
    // Stops and releases the view.
    void stop();
    ScreenSaverView* view() const { return session_.view(); }
    const std::string& moduleName() const { return moduleName_; }
    // Pictures drawn since show() (for tests and measurements).
    long framesDrawn() const { return frames_; }
    // How often show() has started a module in this pane (for tests: a
    // restart is seen here whatever the frames drawn since).
    long showings() const { return showings_; }

private:
    static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static void onSizeAllocate(GtkWidget*, GdkRectangle*, gpointer self);
    static gboolean onTick(gpointer self);
    void stepFrames();
    void scheduleNext();
    Size pixelSize() const;

    GtkWidget* area_;
    ViewSession session_;
    std::string moduleName_;
    std::string message_;           // shown instead of a picture (no GL, a failure)
    std::vector<uint8_t> pixels_;   // the last frame, top row first, RGBA
    int pixelWidth_ = 0, pixelHeight_ = 0;
    double viewX_ = 0, viewY_ = 0;  // where the GL view sits in the module's area
    guint timer_ = 0;
    double lastStepSeconds_ = 0;  // how long the last frames took to make
    std::unique_ptr<FrameStepper> stepper_;  // on the monotonic clock, in seconds
    long frames_ = 0;
    long showings_ = 0;
};
