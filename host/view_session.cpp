// SPDX-License-Identifier: MIT
#include "view_session.h"

#include <cstdlib>

#include "exit_status.h"
#include "lumora/screensaver_view.h"

// Creates one module's view, sizes it and tears it down, and seeds the C random generators for a
// run. open() loads the module first and builds the view from its descriptor; a view that fails to
// initialise is dropped again. Destruction goes through close(), which makes the GL context
// current before releasing the view.
ViewSession::~ViewSession() { close(); }

bool ViewSession::open(const std::string& moduleName, Size size, bool preview, std::string* error, bool* usage,
                       double scale) {
    *usage = false;
    if (!loadModule(moduleName, &module_, error)) {
        *usage = error->rfind("unknown module", 0) == 0;
        return false;
    }
    if (!module_.descriptor->create) {
        *error = "module " + moduleName + " has no view to show yet";
        return false;
    }
    view_.reset(module_.descriptor->create());
    if (view_) view_->setPreferenceName(module_.descriptor->preferenceName);
    if (!view_ || !view_->initWithFrame(Rect{0, 0, size.width, size.height}, preview)) {
        view_.reset();
        *error = "module " + moduleName + " could not create its view";
        return false;
    }
    // The scale goes in before the size, so it is already set when setFrameSize() runs.
    if (OpenGLView* gl = view_->glView()) gl->setBackingScaleFactor(scale);
    view_->setFrameSize(size);
    return true;
}

void ViewSession::resize(Size size) {
    if (view_) view_->setFrameSize(size);
}

void ViewSession::close() {
    if (!view_) return;
    // The engine's shutdown frees its GL objects in the view's own context.
    if (OpenGLView* gl = view_->glView()) gl->openGLContext()->makeCurrentContext();
    view_.reset();
}

void applySeed(const CommonRunOptions& options) {
    // Tests whether a seed was given, not its value: a seed of 0 is used.
    if (!options.seed) return;
    std::srand(*options.seed);
    ::srandom(*options.seed);
}
