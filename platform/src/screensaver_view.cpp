// SPDX-License-Identifier: MIT
#include "lumora/screensaver_view.h"

#include <memory>

#include "lumora/defaults.h"
#include "lumora/module_registry.h"
#include "lumora/platform_settings.h"
#include "lumora/setting_values.h"

namespace {
// Connects a screen saver view to its module's settings and to the platform's look choice.
// initWithFrame reads the look from the store, layoutLoaded shows it in a popup, and the popup's
// action updates look_. The look reaches the store when the sheet's OK action runs. The sheet
// loader asks this class which settings exist through keepsSettingsTable and settingShownBy.
constexpr const char* kChangeLookAction = "changeLook:";
constexpr const char* kOKAction = "closeSheet:";

// A stored look is its popup index; a value that is neither reads as the default.
Look lookFromStore(const ScreenSaverDefaults* store) {
    // The key's presence is tested first because a missing number reads as 0, which would mean
    // Classic.
    if (!store || !store->objectForKey(kLookKey)) return Look::Enhanced;
    const float stored = store->floatForKey(kLookKey);
    // 0 and 0.5 give Classic; 1, 7, -1 and NaN give Enhanced.
    return stored >= 0 && stored < 1 ? Look::Classic : Look::Enhanced;
}
}  // namespace

ScreenSaverView::ScreenSaverView(std::string moduleName) : moduleName_(std::move(moduleName)) {
    registerAction(kChangeLookAction, [this](Control* sender) {
        if (sender) setLook(sender->indexOfSelectedItem() == 0 ? Look::Classic : Look::Enhanced);
    });
}

ScreenSaverView::~ScreenSaverView() = default;

bool ScreenSaverView::initWithFrame(Rect frame, bool isPreview) {
    setFrameOrigin(frame.x, frame.y);
    // The qualified call runs View's own version even when a subclass overrides setFrameSize.
    View::setFrameSize(frame.size());
    preview_ = isPreview;
    if (!preferenceName_.empty()) look_ = lookFromStore(ScreenSaverDefaults::defaultsForModuleWithName(preferenceName_));
    return true;
}

bool ScreenSaverView::keepsSettingsTable() const { return registeredModule(moduleName_) != nullptr; }

// The module's table is searched before the platform's, so a module setting hides a platform
// setting with the same key.
const SettingInfo* ScreenSaverView::settingShownBy(const std::string& key) const {
    if (const ModuleDescriptor* module = registeredModule(moduleName_)) {
        for (std::size_t i = 0; i < module->settingCount; ++i)
            if (key == module->settings[i].key) return &module->settings[i];
    }
    for (std::size_t i = 0; i < platformSettingCount(); ++i)
        if (key == platformSettings()[i].key) return &platformSettings()[i];
    return nullptr;
}

// Looks at direct subviews only and returns the first match. The view keeps ownership.
OpenGLView* ScreenSaverView::glView() const {
    for (const auto& sub : subviews()) {
        if (auto* gl = dynamic_cast<OpenGLView*>(sub.get())) return gl;
    }
    return nullptr;
}

void ScreenSaverView::layoutLoaded(Window* first) {
    Control* look = first->controlForKey(kLookKey);
    if (!look) {
        // This lookup can't give null for the look key, because the platform's own table holds it.
        const SettingInfo* setting = settingShownBy(kLookKey);
        auto control = std::make_unique<Control>("pLook", ControlKind::Popup);
        control->key = kLookKey;
        control->label = setting->label;
        control->addItemsWithTitles(settingChoices(*setting));
        control->action = kChangeLookAction;
        look = first->addControl(std::move(control));
    }
    // The enum value serves as the popup index, so the order of Look must match the order of the
    // choices.
    look->selectItemAtIndex(static_cast<int>(look_));
    // The module's OK stores its settings and synchronizes the store; the
    // platform's are set in the store just before, so they go with them.
    if (!okStoresPlatformSettings_) {
        // The module's handler is copied and then called from the replacement. The flag keeps a
        // second layout from wrapping the wrapper; with no OK action yet, a later layout tries
        // again.
        if (auto moduleOK = actionHandler(kOKAction)) {
            registerAction(kOKAction, [this, moduleOK](Control* sender) {
                storePlatformSettings();
                moduleOK(sender);
            });
            okStoresPlatformSettings_ = true;
        }
    }
}

// Only sets the value; synchronizing the store is left to the module's OK handler.
void ScreenSaverView::storePlatformSettings() {
    if (preferenceName_.empty()) return;
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(preferenceName_))
        store->setFloat(static_cast<float>(look_), kLookKey);
}
