// SPDX-License-Identifier: MIT
// The principal view of a module made of hooks: the settings follow the
// module's table, everything else is the engine's hooks.
#include <cmath>
#include <limits>

#include "lumora/defaults.h"
#include "lumora/gl_saver_view.h"
#include "lumora/hooked_module.h"
#include "lumora/setting_values.h"
#include "lumora/workspace.h"

namespace {
constexpr const char* kChangeAction = "changeSheet:";
constexpr const char* kOKAction = "closeSheet:";
constexpr const char* kHomepageAction = "jumpHomepage:";

// A popup's index or a radio row's tag from its float, truncated; a value no
// int holds selects nothing.
int choiceIndex(float value) {
    // NaN fails both comparisons and so gives -1, while 2.9 gives 2. The upper bound is exclusive
    // because 2147483648 is one past the largest int, and converting such a float to int is
    // undefined.
    return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int>(value) : -1;
}

// A whole number from its float, truncated and held within what an int holds.
int wholeValue(float value) {
    // NaN has to be caught first: it would fail both range tests below and reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A slider of whole numbers shows and gives whole numbers.
bool wholeSlider(const SettingInfo& setting, const Control& c) {
    return setting.wholeNumber && c.kind() == ControlKind::Slider;
}

// A module's table of settings and its table of variables run in parallel, with row i of one
// belonging to row i of the other. Values go from the store into the variables in initWithFrame,
// from the variables to the controls in configureSheet, back through readControls, and into the
// store in closeSheet. The engine works on the variables themselves, so a change shows before it
// is stored.
class HookedSaverView : public GLSaverView {
public:
    explicit HookedSaverView(const HookedModule& module)
        : GLSaverView(module.name, module.pixelFormat), module_(module) {
        // Nothing else in this class sets configSheet_, so the sheet's window can only arrive
        // through this registered address. It stays null until then.
        registerWindowOutlet("configSheet", &configSheet_);
        registerAction(kChangeAction, [this](Control*) {
            // The variables take the new values before the hook runs, so the hook can already work
            // with them.
            readControls();
            if (module_.hooks.sheet.changed) module_.hooks.sheet.changed(configSheet_);
        });
        registerAction(kOKAction, [this](Control*) { closeSheet(); });
        registerAction(kHomepageAction, [this](Control*) { openURL(module_.homepage); });
        const SheetHooks& sheet = module_.hooks.sheet;
        for (std::size_t i = 0; i < sheet.actionCount; ++i) {
            const SheetAction& action = sheet.actions[i];
            // The lambda keeps its own copy of run, not the loop's reference to the action. A
            // result other than RestartEngine leaves the engine running as it is.
            registerAction(action.name, [this, run = action.run](Control* sender) {
                if (run(configSheet_, sender) == AfterAction::RestartEngine) restartGL();
            });
        }
    }
    ~HookedSaverView() override {
        // The engine's GL objects go with this view's context current.
        const bool current = makeContextCurrent();
        // Both GL hooks are skipped when the context cannot be made current, because their GL
        // calls would then have no context or reach a different one. The end hook below runs in
        // either case, after the GL work.
        if (current && module_.hooks.releaseGL) module_.hooks.releaseGL();
        const EnhancedHooks* enhanced = module_.hooks.enhanced;
        if (current && enhanced && enhanced->end) enhanced->end();
        if (module_.hooks.end) module_.hooks.end();
    }

    bool initWithFrame(Rect frame, bool isPreview) override {
        const bool ok = GLSaverView::initWithFrame(frame, isPreview);
        // The variables are filled before the made hook runs, so the engine starts out with the
        // stored settings.
        const ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(module_.preferenceName);
        for (std::size_t i = 0; i < module_.settingCount; ++i) {
            const SettingInfo& setting = module_.settings[i];
            const SettingVariable& v = module_.variables[i];
            // A row may have a number, a text or both, and each pointer is tested separately. Rows
            // with neither are passed over.
            if (v.number) *v.number = readSettingNumber(setting, module_.missingKeys, module_.settings, store);
            if (v.text) *v.text = readSetting(setting, module_.missingKeys, module_.settings, store).text;
        }
        if (module_.hooks.made) module_.hooks.made(frame, isPreview);
        return ok;
    }
    void setFrameSize(Size size) override {
        OpenGLView* gl = glView();
        // The old placement has to be read before the base class call, which may itself resize the
        // GL view.
        const Rect before = gl ? gl->frame() : Rect{};
        GLSaverView::setFrameSize(size);
        if (module_.hooks.sized) module_.hooks.sized(size, gl ? gl->backingScaleFactor() : 1.0);
        if (!gl || !module_.hooks.placeGLView) return;
        Rect place;
        // When the hook declines, the view goes back to where it was. With an old frame of 0 by 0
        // and a new size of 800 by 600, it gets 0, 0, 800, 600 instead.
        if (!module_.hooks.placeGLView(size, &place)) {
            // A GL view never sized would show nothing at all: it takes the whole area.
            place = before;
            if (before.width <= 0 || before.height <= 0) place = {0, 0, size.width, size.height};
        }
        gl->setFrameSize(place.size());
        gl->setFrameOrigin(place.x, place.y);
    }
    double animationTimeInterval() const override {
        return module_.hooks.interval ? module_.hooks.interval() : kHostFrameInterval;
    }
    bool hasConfigureSheet() const override { return true; }
    bool performGammaFade() const override { return true; }

    // Loads the sheet afresh and shows the values the module runs on now.
    Window* configureSheet() override {
        // This hook runs before any value is copied to a control, so what it changes in the
        // variables is what the sheet shows.
        if (module_.hooks.sheet.opening) module_.hooks.sheet.opening();
        // If loading fails, the opened hook is not called and the outlet's present value is
        // returned, which is null when no sheet was ever loaded.
        if (!loadNibNamed(module_.name, this)) return configSheet_;
        for (std::size_t i = 0; i < module_.settingCount; ++i) {
            Control* c = control(i);
            const SettingVariable& v = module_.variables[i];
            // Showing and reading back are separate flags, so a setting can appear on the sheet
            // without the sheet ever changing it.
            if (!c || !v.shownOnSheet) continue;
            const float number = v.number ? *v.number : 0.0f;
            switch (c->kind()) {
                case ControlKind::Popup: c->selectItemAtIndex(choiceIndex(number)); break;
                case ControlKind::Radio: c->selectCellWithTag(choiceIndex(number)); break;
                // Fonts are matched by title because the variable holds the name as text, not a
                // position in the menu.
                case ControlKind::FontMenu: c->selectItemWithTitle(v.text ? *v.text : std::string()); break;
                case ControlKind::TextField:
                case ControlKind::TextView:
                    // A text control can also stand for a number, so the number is shown only when
                    // the row has no text variable. readControls makes the same choice in the
                    // other direction.
                    if (v.text) c->setString(*v.text); else c->setFloatValue(number);
                    break;
                default:
                    if (wholeSlider(module_.settings[i], *c))
                        c->setIntValue(wholeValue(number));
                    else
                        c->setFloatValue(number);
                    break;
            }
        }
        if (module_.hooks.sheet.opened) module_.hooks.sheet.opened(configSheet_);
        return configSheet_;
    }

protected:
    void setUpGL(int width, int height) override {
        // The size goes to the engine only after its set-up, so resize can count on the state that
        // setUp made.
        if (module_.hooks.setUp) module_.hooks.setUp();
        if (module_.hooks.resize) module_.hooks.resize(width, height);
    }
    void drawFrame() override {
        if (module_.hooks.draw) module_.hooks.draw();
        // In the enhanced look the frame above went to the hidden picture.
        const EnhancedHooks* enhanced = module_.hooks.enhanced;
        // Only the HiddenClassicFrame kind steps here, right after its hidden frame is drawn. For
        // the other kinds drawFrame leaves the step alone, so the engine is not moved on twice.
        if (enhanced && enhanced->tick == EnhancedTick::HiddenClassicFrame && enhanced->step && look() == Look::Enhanced)
            enhanced->step();
    }
    bool hasEnhancedDrawing() const override { return module_.hooks.enhanced != nullptr; }
    EnhancedTick enhancedTick() const override {
        // The value given without enhanced hooks is only a filler: drawFrame tests the hooks for
        // null before it looks at the kind.
        return module_.hooks.enhanced ? module_.hooks.enhanced->tick : EnhancedTick::HiddenClassicFrame;
    }
    void stepEngine() override {
        // This method and the two below use enhanced without a null test, so they may be called
        // only while hasEnhancedDrawing() is true. The single hooks inside may still be null.
        if (module_.hooks.enhanced->step) module_.hooks.enhanced->step();
    }
    void setUpEnhanced(int width, int height) override {
        if (module_.hooks.enhanced->setUp) module_.hooks.enhanced->setUp(pipeline(), width, height);
    }
    void drawEnhanced(const DisplayFrame& frame) override {
        if (module_.hooks.enhanced->draw) module_.hooks.enhanced->draw(pipeline(), frame);
    }

private:
    // The control of the last loaded sheet that shows setting i.
    Control* control(std::size_t i) const {
        const auto& windows = loadedWindows();
        // The search runs from the newest window to the oldest, so if several loaded sheets have a
        // control for the same key, the one loaded last wins.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (Control* c = (*it)->controlForKey(module_.settings[i].key)) return c;
        return nullptr;
    }

    // Every control's value back into the module's variables: the engine
    // uses them from its next frame on.
    void readControls() {
        for (std::size_t i = 0; i < module_.settingCount; ++i) {
            Control* c = control(i);
            const SettingVariable& v = module_.variables[i];
            // A setting without a control, or one not marked for reading back, keeps the value its
            // variable has now.
            if (!c || !v.readBack) continue;
            switch (c->kind()) {
                case ControlKind::Popup:
                    if (v.number) *v.number = static_cast<float>(c->indexOfSelectedItem());
                    break;
                case ControlKind::Radio:
                    // A radio row is selected by tag but read by column, so a value survives the
                    // round trip only where a cell's tag equals its column.
                    if (v.number) *v.number = static_cast<float>(c->selectedColumn());
                    break;
                case ControlKind::FontMenu:
                    // With nothing selected the old font name stays, so an empty title does not
                    // replace it.
                    if (v.text && c->indexOfSelectedItem() >= 0) *v.text = c->titleOfSelectedItem();
                    break;
                case ControlKind::TextField:
                case ControlKind::TextView:
                    if (v.text) *v.text = c->string(); else if (v.number) *v.number = c->floatValue();
                    break;
                default:
                    if (!v.number) break;
                    *v.number = wholeSlider(module_.settings[i], *c) ? static_cast<float>(c->intValue())
                                                                     : c->floatValue();
                    break;
            }
        }
    }

    // OK: every setting is stored in the table's order, then the engine
    // hears of the change.
    void closeSheet() {
        // Without this flag the variables are stored as the change action or the module's own
        // actions left them.
        if (module_.hooks.sheet.okReadsControls) readControls();
        // The closing hook comes after the controls are read and before anything is stored, so it
        // can still correct the values that go into the store.
        if (module_.hooks.sheet.closing) module_.hooks.sheet.closing(configSheet_);
        // Without a store only the saving is skipped. The sheet still closes and the engine still
        // hears of the change.
        if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(module_.preferenceName)) {
            for (std::size_t i = 0; i < module_.settingCount; ++i) {
                const SettingVariable& v = module_.variables[i];
                // A row with both kinds of variable is stored as text only. Rows that are not on
                // the sheet are stored too.
                if (v.text)
                    store->setObject(*v.text, module_.settings[i].key);
                else if (v.number)
                    store->setFloat(*v.number, module_.settings[i].key);
            }
            store->synchronize();
        }
        if (module_.hooks.sheet.stored) module_.hooks.sheet.stored();
        App::endSheet(configSheet_);
        if (module_.hooks.okRestarts) restartGL();
        if (module_.hooks.settingsChanged) {
            // The hook may use GL, so it runs only with this view's context current.
            if (makeContextCurrent())
                module_.hooks.settingsChanged();
            else
                restartGL();  // the next frame's whole set-up stands in for it
        }
        if (module_.hooks.sheet.closed) module_.hooks.sheet.closed();
    }

    // Held by reference, and the registered actions use it too, so the module has to outlive the
    // view.
    const HookedModule& module_;
    Window* configSheet_ = nullptr;
};
}  // namespace

// The view comes from new and nothing here deletes it, so that falls to the caller.
ScreenSaverView* createHookedView(const HookedModule& module) { return new HookedSaverView(module); }
