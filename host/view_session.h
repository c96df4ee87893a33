// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumora/geometry.h"
#include "module_loader.h"
#include "settings_overrides.h"

class ScreenSaverView;

// One principal view of a loaded module, created and sized the way a screen
// saver host does it. Destroying the session releases the view (its engine
// shutdown runs with the GL context current).
class ViewSession {
public:
    ViewSession() = default;
    ~ViewSession();
    ViewSession(const ViewSession&) = delete;
    ViewSession& operator=(const ViewSession&) = delete;

    // Loads the module, creates its view for a drawing area of this size and
    // sends it the size. Returns false with a reason; *usage tells whether the
    // reason is a usage error (unknown module) rather than a failure.
    // scale: pixels per point of the display (the GL view's backing scale).
    bool open(const std::string& moduleName, Size size, bool preview, std::string* error, bool* usage,
              double scale = 1);
    ScreenSaverView* view() const { return view_.get(); }
    const LoadedModule& module() const { return module_; }
    void resize(Size size);
    void close();

private:
    LoadedModule module_;
    std::unique_ptr<ScreenSaverView> view_;
};

// The --set, --seed, --size and --preview flags that run and render share.
struct CommonRunOptions {
    std::string module;
    std::optional<Size> size;
    bool preview = false;
    std::vector<SettingOverride> overrides;
    std::optional<unsigned> seed;
    // --rate: pictures a second of a view that draws at the display's rate.
    std::optional<int> rate;
};

// Seeds rand() and random() when a seed was given.
void applySeed(const CommonRunOptions& options);
