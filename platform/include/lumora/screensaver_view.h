#pragma once
#include <string>

#include "lumora/bundle.h"
#include "lumora/gl_view.h"
#include "lumora/sheet.h"
#include "lumora/view.h"

// The base of every module's principal view. The host creates the view,
// calls initWithFrame, sends setFrameSize after creation and on every resize,
// calls animateOneFrame every animationTimeInterval seconds, and asks for the
// configuration sheet when the user opens the module's options.
class ScreenSaverView : public View, public NibOwner {
public:
    explicit ScreenSaverView(std::string moduleName);
    ~ScreenSaverView() override;

    // Returns false when the view cannot be set up (the nil result).
    virtual bool initWithFrame(Rect frame, bool isPreview);
    bool isPreview() const { return preview_; }

    virtual void animateOneFrame() {}
    // The host's default frame interval.
    virtual double animationTimeInterval() const { return 1.0 / 30.0; }
    virtual bool hasConfigureSheet() const { return false; }
    virtual Window* configureSheet() { return nullptr; }
    virtual bool performGammaFade() const { return false; }

    // The principal GL view (the module's only subview), if it has one.
    virtual OpenGLView* glView() const;

    const std::string& moduleName() const { return moduleName_; }
    Bundle bundle() const { return Bundle::named(moduleName_); }
    std::string nibModuleName() const override { return moduleName_; }

private:
    std::string moduleName_;
    bool preview_ = false;
};
