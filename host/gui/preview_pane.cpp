// SPDX-License-Identifier: MIT
#include "preview_pane.h"

#include <algorithm>

#include <cmath>

#include "gtk_panels.h"
#include "lumora/clock.h"
#include "lumora/failure.h"
#include "lumora/gl_driver.h"
#include "lumora/screensaver_view.h"

namespace {
// Runs one module's view inside a GTK drawing area. show() opens a session and builds a stepper on
// its view; one-shot timeouts then lead to onTick(), which steps the frames, copies the GL picture
// into pixels_ and arms the next timeout, while the draw handler paints from that copy alone. When
// a start or a step fails, message_ takes the picture's place. stop() drops the timer and the
// stepper before it closes the session, since both work on the session's view. Times are seconds
// of GLib's monotonic clock.
double monotonicSeconds() { return static_cast<double>(g_get_monotonic_time()) / 1e6; }
}  // namespace

PreviewPane::PreviewPane() {
    area_ = gtk_drawing_area_new();
    // The pane takes a reference of its own, so area_ stays valid after a window that held it is
    // destroyed, until the destructor drops it.
    g_object_ref_sink(area_);
    const Size minimum = defaultDrawingSize(true);
    gtk_widget_set_size_request(area_, static_cast<int>(minimum.width), static_cast<int>(minimum.height));
    gtk_widget_set_hexpand(area_, TRUE);
    gtk_widget_set_vexpand(area_, TRUE);
    g_signal_connect(area_, "draw", G_CALLBACK(&PreviewPane::onDraw), this);
    g_signal_connect(area_, "size-allocate", G_CALLBACK(&PreviewPane::onSizeAllocate), this);
    if (AtkObject* accessible = gtk_widget_get_accessible(area_)) atk_object_set_name(accessible, "preview");
}

PreviewPane::~PreviewPane() {
    stop();
    // The handlers carry a raw pointer to this pane, and a container may keep the area alive
    // longer than the pane.
    g_signal_handlers_disconnect_by_data(area_, this);
    g_object_unref(area_);
}

Size PreviewPane::pixelSize() const {
    int scale = gtk_widget_get_scale_factor(area_);
    int w = gtk_widget_get_allocated_width(area_), h = gtk_widget_get_allocated_height(area_);
    // GTK reports one pixel each way until the area has been allocated, so the module starts at
    // the minimum size instead.
    if (w <= 1 || h <= 1) {
        const Size minimum = defaultDrawingSize(true);
        w = static_cast<int>(minimum.width);
        h = static_cast<int>(minimum.height);
    }
    // In device pixels: an area of 320 by 200 at scale factor 2 gives 640 by 400.
    return Size{double(w * scale), double(h * scale)};
}

bool PreviewPane::show(const std::string& moduleName, std::string* error) {
    stop();
    // A failure left pending by the former module would otherwise be taken by stepFrames() for one
    // of the new module.
    clearModuleFailure();
    moduleName_ = moduleName;
    message_.clear();
    bool usage = false;
    if (!session_.open(moduleName, pixelSize(), true, error, &usage)) {
        message_ = *error;
    } else if (!currentGLDriver()) {
        // The view still serves its sheet; it just cannot be drawn.
        message_ = "No OpenGL to draw the preview with";
        *error = message_;
    }
    // Neither failure makes a stepper or arms a timer. Without GL the session stays open, which
    // lets DirectSheet::open() still show the module's sheet.
    if (!message_.empty()) {
        gtk_widget_queue_draw(area_);
        return false;
    }
    stepper_ = std::make_unique<FrameStepper>(*session_.view(), FrameStepper::Pace::RealTime, kDefaultDisplayRate);
    ++showings_;
    scheduleNext();
    return true;
}

// May be called with nothing running. message_ is left as it is, and showings_ goes on counting
// while frames_ starts again from zero.
void PreviewPane::stop() {
    if (timer_) g_source_remove(timer_);
    timer_ = 0;
    stepper_.reset();
    session_.close();
    pixels_.clear();
    pixelWidth_ = pixelHeight_ = 0;
    frames_ = 0;
    if (area_) gtk_widget_queue_draw(area_);
}

// The preview never takes the whole main thread: however late its next
// frame is, it waits at least as long as the last one took to make, and it
// runs after the window's own drawing and input, so a preview slower than
// its rate (a slow machine, a costly look) leaves the window responsive.
void PreviewPane::scheduleNext() {
    const double wait = std::max(stepper_->nextDue() - monotonicSeconds(), lastStepSeconds_);
    // Rounded up to whole milliseconds so the timer does not fire before the frame is due: 12.3 ms
    // gives 13. A frame due in 5 ms after a step of 20 ms waits 20.
    guint delayMs = wait > 0 ? static_cast<guint>(wait * 1000 + 0.999) : 0;
    timer_ = g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, delayMs, &PreviewPane::onTick, this, nullptr);
}

gboolean PreviewPane::onTick(gpointer data) {
    auto* self = static_cast<PreviewPane*>(data);
    // This source ends with the return below, so its id must not be left for stop() to remove.
    self->timer_ = 0;
    if (!self->session_.view() || !self->stepper_) return G_SOURCE_REMOVE;
    // A hidden pane (a minimised window) and a waiting panel hold the frames;
    // it looks again an engine interval later.
    const bool held = gtkPanelIsRunning() || !gtk_widget_is_drawable(self->area_);
    if (held) {
        self->timer_ = g_timeout_add(static_cast<guint>(engineInterval(*self->session_.view()) * 1000),
                                     &PreviewPane::onTick, self);
        return G_SOURCE_REMOVE;
    }
    const double started = monotonicSeconds();
    self->stepFrames();
    self->lastStepSeconds_ = monotonicSeconds() - started;
    // stepFrames() may have stopped the pane on a failure, and then there is no stepper to ask for
    // the next time.
    if (self->session_.view() && self->stepper_) self->scheduleNext();
    return G_SOURCE_REMOVE;
}

void PreviewPane::stepFrames() {
    ScreenSaverView* view = session_.view();
    const FrameStepper::Step step = stepper_->advanceTo(monotonicSeconds());
    if (auto failure = pendingModuleFailure()) {
        // A module that cannot go on stops here; the window stays usable.
        std::string reason = *failure;
        clearModuleFailure();
        stop();
        // stop() has emptied pixels_ and queued a redraw, which runs after this returns and so
        // finds the message.
        message_ = reason;
        return;
    }
    if (!step.pictureChanged) return;
    ++frames_;
    if (OpenGLView* gl = view->glView()) {
        pixels_ = gl->readPixels();
        pixelWidth_ = gl->pixelWidth();
        pixelHeight_ = gl->pixelHeight();
        viewX_ = gl->frame().x;
        viewY_ = gl->frame().y;
    }
    gtk_widget_queue_draw(area_);
}

gboolean PreviewPane::onDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* self = static_cast<PreviewPane*>(data);
    int w = gtk_widget_get_allocated_width(widget), h = gtk_widget_get_allocated_height(widget);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // The pixbuf reads pixels_ in place, without a copy, so the size must match: 640 by 400 needs
    // 1,024,000 bytes.
    size_t expected = static_cast<size_t>(self->pixelWidth_) * static_cast<size_t>(self->pixelHeight_) * 4;
    if (!self->pixels_.empty() && self->pixels_.size() == expected) {
        GdkPixbuf* pixbuf =
            gdk_pixbuf_new_from_data(self->pixels_.data(), GDK_COLORSPACE_RGB, TRUE, 8, self->pixelWidth_,
                                     self->pixelHeight_, self->pixelWidth_ * 4, nullptr, nullptr);
        double scale = gtk_widget_get_scale_factor(widget);
        cairo_save(cr);
        cairo_scale(cr, 1 / scale, 1 / scale);
        // The module's area has its origin at the bottom left, as GL has.
        double areaHeight = h * scale;
        // Cairo counts from the top: in an area 400 pixels high, a view 300 high that sits 40
        // above the bottom is drawn at 400 - 40 - 300 = 60.
        double y = areaHeight - self->viewY_ - self->pixelHeight_;
        gdk_cairo_set_source_pixbuf(cr, pixbuf, self->viewX_, y);
        cairo_paint(cr);
        cairo_restore(cr);
        g_object_unref(pixbuf);
    } else if (!self->message_.empty()) {
        PangoLayout* layout = gtk_widget_create_pango_layout(widget, self->message_.c_str());
        // Leaves 12 pixels free on each side.
        pango_layout_set_width(layout, (w - 24) * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        int lw = 0, lh = 0;
        pango_layout_get_pixel_size(layout, &lw, &lh);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, 12, (h - lh) / 2.0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    return TRUE;
}

void PreviewPane::onSizeAllocate(GtkWidget*, GdkRectangle*, gpointer data) {
    auto* self = static_cast<PreviewPane*>(data);
    ScreenSaverView* view = self->session_.view();
    if (!view) return;
    Size size = self->pixelSize();
    Rect frame = view->frame();
    // GTK may allocate the same size again, and a resize would restart the engine for nothing.
    if (frame.width == size.width && frame.height == size.height) return;
    self->session_.resize(size);
}
