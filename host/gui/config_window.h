// SPDX-License-Identifier: MIT
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "preview_pane.h"
#include "sheet_window.h"

// One installed module as the settings window lists it.
struct ModuleEntry {
    std::string name;
    std::string description;
};

// The screen saver settings window: the installed modules on the left, the
// selected one running in a preview on the right, a button that opens its
// sheet, one that runs it full screen, and one that lists the modules in
// XScreenSaver.
class ConfigWindow {
public:
    explicit ConfigWindow(std::vector<ModuleEntry> modules);
    ~ConfigWindow();
    ConfigWindow(const ConfigWindow&) = delete;
    ConfigWindow& operator=(const ConfigWindow&) = delete;

    GtkWindow* window() const { return GTK_WINDOW(window_); }
    void show();
    // Selects a module by name (its preview starts); false when not listed.
    bool select(const std::string& name);
    // Opens the selected module's sheet over the window.
    bool openSheet();
    // Called when a person closes the window (an open sheet holds it until OK).
    std::function<void()> onClosed;

    PreviewPane& preview() { return preview_; }
    SheetWindow* sheet() const { return sheet_.get(); }
    const std::vector<ModuleEntry>& modules() const { return modules_; }

private:
    static void onRowSelected(GtkListBox*, GtkListBoxRow* row, gpointer self);
    void moduleChosen(int index);
    void updateButtons();

    std::vector<ModuleEntry> modules_;
    GtkWidget* window_ = nullptr;
    GtkWidget* list_ = nullptr;
    GtkWidget* title_ = nullptr;
    GtkWidget* description_ = nullptr;
    GtkWidget* settingsButton_ = nullptr;
    GtkWidget* fullScreenButton_ = nullptr;
    GtkWidget* xscreensaverButton_ = nullptr;
    PreviewPane preview_;
    std::unique_ptr<SheetWindow> sheet_;
};

// Lists every module in the user's XScreenSaver settings, as
// `lumora xscreensaver-install` does, and tells the user what it did.
bool addToXScreenSaver();

// Runs a module full screen in a program of its own, until a key or the pointer moves.
bool runFullScreen(const std::string& moduleName);
