/*
 * Base view of a screen saver module, holding its name, frame and preview flag and finding its
 * OpenGL view.
 */
#include "lumora/screensaver_view.h"

ScreenSaverView::ScreenSaverView(std::string moduleName) : moduleName_(std::move(moduleName)) {}

ScreenSaverView::~ScreenSaverView() = default;

bool ScreenSaverView::initWithFrame(Rect frame, bool isPreview) {
    setFrameOrigin(frame.x, frame.y);
    // The qualified call runs View's own version, bypassing any override.
    View::setFrameSize(frame.size());
    preview_ = isPreview;
    return true;
}

// Looks at direct subviews only and returns the first match, still owned by this view.
OpenGLView* ScreenSaverView::glView() const {
    for (const auto& sub : subviews()) {
        if (auto* gl = dynamic_cast<OpenGLView*>(sub.get())) return gl;
    }
    return nullptr;
}
