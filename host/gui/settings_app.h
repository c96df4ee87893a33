// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "config_window.h"

// The installed modules that have a view to show, with their descriptions.
std::vector<ModuleEntry> installedModuleEntries();

// Readies GTK for the settings window: the toolkit's panels, the pointer, a
// headless GL driver for the preview. Returns false with a reason when there
// is no display. *glError says why there is no preview when GL is missing
// (the window still opens).
bool startSettingsToolkit(std::string* error, std::string* glError);
void stopSettingsToolkit();

// Shows one module's sheet with its preview above the controls, until OK.
// Returns false with a reason (unknown module, no view, no sheet).
class DirectSheet {
public:
    bool open(const std::string& moduleName, std::string* error);
    SheetWindow* sheet() const { return sheet_.get(); }
    PreviewPane& preview() { return preview_; }
    bool closed() const { return closed_; }

private:
    PreviewPane preview_;
    std::unique_ptr<SheetWindow> sheet_;
    bool closed_ = false;
};
