// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "lumora/bundle.h"
#include "lumora/display_frame.h"
#include "lumora/gl_view.h"
#include "lumora/look.h"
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

    // One engine frame. In the classic look (and for a view that draws only
    // that way) it also draws the picture the host shows.
    virtual void animateOneFrame() {}
    // True when the host is to call drawDisplayFrame at the display's rate,
    // between the engine frames animateOneFrame makes.
    virtual bool drawsAtDisplayRate() const { return false; }
    // One picture at the display's rate, after at least one engine frame.
    virtual void drawDisplayFrame(const DisplayFrame&) {}
    // The host's default frame interval.
    static constexpr double kHostFrameInterval = 1.0 / 30.0;
    virtual double animationTimeInterval() const { return kHostFrameInterval; }
    virtual bool hasConfigureSheet() const { return false; }
    virtual Window* configureSheet() { return nullptr; }
    virtual bool performGammaFade() const { return false; }

    // The principal GL view (the module's only subview), if it has one.
    virtual OpenGLView* glView() const;

    const std::string& moduleName() const { return moduleName_; }
    Bundle bundle() const { return Bundle::named(moduleName_); }
    std::string nibModuleName() const override { return moduleName_; }
    // The module's own settings table, then the platform's settings.
    const SettingInfo* settingShownBy(const std::string& key) const override;
    bool keepsSettingsTable() const override;

    // The store the view's settings live in (the module's preference name).
    // The host names it before initWithFrame, which reads the settings the
    // platform gives every module from it; without one they keep their
    // defaults and nothing of them is stored.
    void setPreferenceName(std::string name) { preferenceName_ = std::move(name); }
    const std::string& preferenceName() const { return preferenceName_; }

    // How the module draws; a change on the sheet is seen from the next frame.
    Look look() const { return look_; }
    void setLook(Look look) { look_ = look; }

protected:
    // Adds the platform's controls (the look) to the sheet, and has the
    // sheet's OK store their values with the module's own.
    void layoutLoaded(Window* first) override;

private:
    void storePlatformSettings();

    std::string moduleName_;
    std::string preferenceName_;
    bool preview_ = false;
    Look look_ = Look::Enhanced;
    bool okStoresPlatformSettings_ = false;
};
