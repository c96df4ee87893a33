// SPDX-License-Identifier: MIT
#include "settings_app.h"

#include <gtk/gtk.h>

#include <memory>

#include "lumora/gl_driver.h"
#include "lumora/panels.h"
#include "lumora/pointer.h"
#include "lumora/screensaver_view.h"
#include "gtk_panels.h"
#include "module_loader.h"

namespace {
// Sets up and takes down the process-wide hooks the settings windows need, lists the modules that
// can be shown, and runs one module's sheet under its preview. startSettingsToolkit() has to come
// before any widget is made, as it initialises GTK and installs the GL driver the preview draws
// through. The driver held here is one created by that call, so stopSettingsToolkit() uninstalls
// only its own.
std::unique_ptr<GLDriver>& driver() {
    static std::unique_ptr<GLDriver> d;
    return d;
}

Point gdkPointer() {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    int x = 0, y = 0;
    if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
    // The vertical coordinate goes first: a pointer at x 300, y 120 gives {120, 300}. Without a
    // pointer device the result is {0, 0}.
    return Point{static_cast<short>(y), static_cast<short>(x)};
}
}  // namespace

std::vector<ModuleEntry> installedModuleEntries() {
    std::vector<ModuleEntry> entries;
    for (const std::string& name : installedModuleNames()) {
        LoadedModule module;
        std::string error;
        if (!loadModule(name, &module, &error) || !module.descriptor->create) continue;
        entries.push_back({name, module.descriptor->description ? module.descriptor->description : ""});
    }
    return entries;
}

bool startSettingsToolkit(std::string* error, std::string* glError) {
    if (!gtk_init_check(nullptr, nullptr)) {
        *error = "no display to open a window on (DISPLAY is not set or cannot be opened)";
        return false;
    }
    installGtkPanels();
    setPointerSource(&gdkPointer);
    if (!currentGLDriver()) {
        driver() = createHeadlessGLDriver(glError);
        if (driver()) setGLDriver(driver().get());
    }
    return true;
}

void stopSettingsToolkit() {
    setPointerSource(nullptr);
    setPanelHandlers(PanelHandlers{});
    if (driver()) {
        // Uninstalled before it is destroyed, so nobody is handed a driver that is gone.
        setGLDriver(nullptr);
        driver().reset();
    }
}

bool DirectSheet::open(const std::string& moduleName, std::string* error) {
    // show() also returns false when only GL is missing; the view then exists and its sheet can
    // still open.
    if (!preview_.show(moduleName, error) && !preview_.view()) return false;
    ScreenSaverView* view = preview_.view();
    Window* model = view->hasConfigureSheet() ? view->configureSheet() : nullptr;
    if (!model) {
        *error = "module " + moduleName + " has no settings sheet";
        preview_.stop();
        return false;
    }
    sheet_ = std::make_unique<SheetWindow>(model, nullptr, preview_.widget());
    sheet_->onClosed = [this] {
        closed_ = true;
        // The area was destroyed with the window, but the pane's own reference keeps it valid for
        // this call.
        preview_.stop();
    };
    sheet_->show();
    return true;
}
