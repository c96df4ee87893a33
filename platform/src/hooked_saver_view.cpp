// SPDX-License-Identifier: MIT
// The principal view of a module made of hooks: the settings follow the
// module's table, everything else is the engine's hooks.
#include <cmath>

#include "lumora/defaults.h"
#include "lumora/gl_saver_view.h"
#include "lumora/hooked_module.h"
#include "lumora/setting_values.h"
#include "lumora/workspace.h"

namespace {
constexpr const char* kChangeAction = "changeSheet:";
constexpr const char* kOKAction = "closeSheet:";
constexpr const char* kHomepageAction = "jumpHomepage:";

class HookedSaverView : public GLSaverView {
public:
    explicit HookedSaverView(const HookedModule& module)
        : GLSaverView(module.name, module.pixelFormat), module_(module) {
        registerWindowOutlet("configSheet", &configSheet_);
        registerAction(kChangeAction, [this](Control*) { readControls(); });
        registerAction(kOKAction, [this](Control*) { closeSheet(); });
        registerAction(kHomepageAction, [this](Control*) { openURL(module_.homepage); });
    }
    ~HookedSaverView() override {
        if (module_.hooks.end) module_.hooks.end();
    }

    bool initWithFrame(Rect frame, bool isPreview) override {
        const bool ok = GLSaverView::initWithFrame(frame, isPreview);
        const ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(module_.preferenceName);
        for (std::size_t i = 0; i < module_.settingCount; ++i) {
            const SettingReading reading =
                readSetting(module_.settings[i], module_.missingKeys, module_.settings, store);
            const SettingVariable& v = module_.variables[i];
            if (v.number) *v.number = parseFloat(reading.text).value_or(0.0f);
            if (v.text) *v.text = reading.text;
        }
        return ok;
    }
    double animationTimeInterval() const override {
        return module_.hooks.interval ? module_.hooks.interval() : kHostFrameInterval;
    }
    bool hasConfigureSheet() const override { return true; }
    bool performGammaFade() const override { return true; }

    // Loads the sheet afresh and shows the values the module runs on now.
    Window* configureSheet() override {
        if (!loadNibNamed(module_.name, this)) return configSheet_;
        for (std::size_t i = 0; i < module_.settingCount; ++i) {
            Control* c = control(i);
            if (!c) continue;
            const SettingVariable& v = module_.variables[i];
            const float number = v.number ? *v.number : 0.0f;
            switch (c->kind()) {
                case ControlKind::Popup: c->selectItemAtIndex(static_cast<int>(number)); break;
                case ControlKind::Radio: c->selectCellWithTag(static_cast<int>(number)); break;
                case ControlKind::FontMenu: c->selectItemWithTitle(v.text ? *v.text : std::string()); break;
                case ControlKind::TextField:
                case ControlKind::TextView:
                    if (v.text) c->setString(*v.text); else c->setFloatValue(number);
                    break;
                default: c->setFloatValue(number); break;
            }
        }
        return configSheet_;
    }

protected:
    void setUpGL(int width, int height) override {
        if (module_.hooks.setUp) module_.hooks.setUp();
        if (module_.hooks.resize) module_.hooks.resize(width, height);
    }
    void drawFrame() override {
        if (module_.hooks.draw) module_.hooks.draw();
    }

private:
    // The control of the last loaded sheet that shows setting i.
    Control* control(std::size_t i) const {
        const auto& windows = loadedWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (Control* c = (*it)->controlForKey(module_.settings[i].key)) return c;
        return nullptr;
    }

    // Every control's value back into the module's variables: the engine
    // uses them from its next frame on.
    void readControls() {
        for (std::size_t i = 0; i < module_.settingCount; ++i) {
            Control* c = control(i);
            if (!c) continue;
            const SettingVariable& v = module_.variables[i];
            switch (c->kind()) {
                case ControlKind::Popup:
                    if (v.number) *v.number = static_cast<float>(c->indexOfSelectedItem());
                    break;
                case ControlKind::Radio:
                    if (v.number) *v.number = static_cast<float>(c->selectedColumn());
                    break;
                case ControlKind::FontMenu:
                    if (v.text && c->indexOfSelectedItem() >= 0) *v.text = c->titleOfSelectedItem();
                    break;
                case ControlKind::TextField:
                case ControlKind::TextView:
                    if (v.text) *v.text = c->string(); else if (v.number) *v.number = c->floatValue();
                    break;
                default:
                    if (v.number) *v.number = c->floatValue();
                    break;
            }
        }
    }

    // OK: every setting is stored in the table's order, then the engine
    // hears of the change.
    void closeSheet() {
        if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(module_.preferenceName)) {
            for (std::size_t i = 0; i < module_.settingCount; ++i) {
                const SettingVariable& v = module_.variables[i];
                if (v.text)
                    store->setObject(*v.text, module_.settings[i].key);
                else if (v.number)
                    store->setFloat(*v.number, module_.settings[i].key);
            }
            store->synchronize();
        }
        App::endSheet(configSheet_);
        if (!module_.hooks.settingsChanged) return;
        if (makeContextCurrent())
            module_.hooks.settingsChanged();
        else
            restartGL();
    }

    const HookedModule& module_;
    Window* configSheet_ = nullptr;
};
}  // namespace

ScreenSaverView* createHookedView(const HookedModule& module) { return new HookedSaverView(module); }
