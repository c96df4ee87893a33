// SPDX-License-Identifier: MIT
#pragma once
// Drives real GTK windows in this test program: a private X server (Xvfb),
// GTK opened on it, widgets found by their accessible names, and real pointer
// and keyboard input sent through the XTest extension.

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

class GuiDriver {
public:
    // The driver of this program, starting Xvfb and GTK on first use; null
    // with the reason when no X server can be had.
    static GuiDriver* get(std::string* whyNot);

    // Runs GTK's loop until the condition holds; false after the timeout.
    bool waitFor(const std::function<bool()>& condition, double timeoutSeconds = 10);
    // Handles what is pending, without waiting.
    void pump();
    // Calls `step` from GTK's loop until it returns true (also while a modal
    // panel runs its own loop, which a test cannot wait in).
    // Returns an id for cancel(), which stops it if it still runs.
    static guint whenReady(std::function<bool()> step);
    static void cancel(guint id);
    // Answers a dialog that runs a loop of its own: `ready` prepares the
    // dialog and returns the button to press, or null while the dialog is
    // not there or not ready. The button is pressed, and pressed again while
    // the dialog stays, until it has gone.
    guint answer(std::function<GtkWidget*()> ready);

    // A mapped widget whose accessible name is `name`, searched in `within`
    // or in every window shown; null when none.
    GtkWidget* find(const std::string& name, GtkWidget* within = nullptr) const;
    // A shown window of this type (a file chooser, a colour chooser), or null.
    static GtkWidget* shownWindowOfType(GType type);
    // Waits for find() to succeed and the widget to be on screen.
    GtkWidget* waitForWidget(const std::string& name, GtkWidget* within = nullptr, double timeoutSeconds = 10);

    // Real input: pointer moves and clicks at a point of the widget given as
    // fractions of its size; keys typed into whatever has the focus.
    void click(GtkWidget* widget, double fx = 0.5, double fy = 0.5);
    void clickAt(int x, int y);
    void type(const std::string& ascii);
    void pressKey(unsigned keysym);
    // The key with Control held (Control+A selects all).
    void pressControlKey(unsigned keysym);

private:
    GuiDriver() = default;
    bool start(std::string* whyNot);
    ~GuiDriver();
    void* xdisplay_ = nullptr;  // our own connection for XTest
    int serverPid_ = -1;
};

// Skips the test with the reason when there is no X server to run GTK on.
#define LUMORA_REQUIRE_DISPLAY(driver)                                          \
    std::string lumora_no_display_;                                             \
    GuiDriver* driver = GuiDriver::get(&lumora_no_display_);                    \
    if (!driver) GTEST_SKIP() << "no X server for the GUI tests: " << lumora_no_display_
