// SPDX-License-Identifier: MIT
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "lumora/sheet.h"

// One window of a sheet layout shown with GTK widgets, one widget per
// control. The layout's controls stay the truth: a widget a person moves
// writes its value into its control and sends the control's action; after
// every action all open windows show their controls afresh, since an action
// may change other controls (a read-out, a list, a switch turned off).
// The window closes itself once its layout window has ended.
class SheetWindow {
public:
    // `preview`, when given, is shown above the controls.
    SheetWindow(Window* model, GtkWindow* parent, GtkWidget* preview = nullptr);
    ~SheetWindow();
    SheetWindow(const SheetWindow&) = delete;
    SheetWindow& operator=(const SheetWindow&) = delete;

    GtkWindow* window() const { return GTK_WINDOW(window_); }
    Window* model() const { return model_; }
    void show();
    // Closes the window as its OK button does (there is no Cancel).
    void close();
    // Sets every widget from its control (changes nothing in the controls).
    void showControls();

    // Called once when the layout window has ended and the GTK window is gone.
    std::function<void()> onClosed;

    // Every sheet window shows its controls again, and the ended ones close.
    static void refreshAll();
    // The window showing a layout window, if any.
    static SheetWindow* showing(const Window* model);

private:
    struct Bound;
    void build(GtkWidget* preview);
    GtkWidget* makeWidget(Bound& b);
    void controlChanged(Bound& b);
    // A text control's editing ended (Return, or the focus left it).
    void editingEnded(Bound& b, bool pressedReturn);
    void showControl(Bound& b);
    void closeWhenEnded();
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);

    Window* model_;
    GtkWidget* window_ = nullptr;
    std::vector<Bound*> bound_;
    bool showing_ = false;  // widgets are being set from the model: ignore their signals
    bool closed_ = false;
};
