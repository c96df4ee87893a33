// SPDX-License-Identifier: MIT
#include "config_window.h"

#include <unistd.h>

#include <climits>

#include "lumora/panels.h"
#include "lumora/screensaver_view.h"
#include "lumora/workspace.h"
#include "xscreensaver_install.h"

namespace {
// Builds the settings window and keeps the selected row, the running preview and the open sheet in
// step. A selection, made by a click or through select(), reaches onRowSelected and goes on to
// moduleChosen, which closes the old sheet, starts the new preview and refreshes the buttons. What
// the buttons allow is read from the preview's current view, so updateButtons has to follow a
// change of that view. Two free functions work outside the window: one installs into XScreenSaver,
// the other starts a second process for full screen.
void setAccessibleName(GtkWidget* widget, const char* name) {
    if (AtkObject* accessible = gtk_widget_get_accessible(widget)) atk_object_set_name(accessible, name);
}

// The link /proc/self/exe names the running executable, so a full screen run starts this same
// program wherever it is installed. If the link cannot be read, the plain name lumora is returned.
std::string thisProgram() {
    char path[PATH_MAX];
    // One byte is held back because readlink writes no terminating zero; path[n] then always lies
    // inside the buffer.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "lumora";
    path[n] = '\0';
    return path;
}
}  // namespace

// The same default request goes to the installer and to describeInstall, so the text shown matches
// what was asked for. On failure the alert carries the installer's error instead.
bool addToXScreenSaver() {
    XScreenSaverInstall request;
    XScreenSaverInstallResult result;
    std::string error;
    if (!installInXScreenSaver(request, &result, &error)) {
        runAlertPanel("The screen savers could not be added to XScreenSaver", error, "OK", "", "");
        return false;
    }
    runAlertPanel("Lumora in XScreenSaver", describeInstall(request, result), "OK", "", "");
    return true;
}

// The module travels by name, as an argument of its own; no view or state of this window is handed
// to the new process.
bool runFullScreen(const std::string& moduleName) {
    return launchProgram({thisProgram(), "run", moduleName, "--fullscreen"});
}

// Rows are made from modules_ in its own order, and select and moduleChosen rely on that shared
// index: sorting the rows alone would start the wrong module. No preview starts until a row is
// selected.
ConfigWindow::ConfigWindow(std::vector<ModuleEntry> modules) : modules_(std::move(modules)) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // This reference is the window's own, so window_ stays a valid pointer through
    // gtk_widget_destroy until the destructor lets go of it.
    g_object_ref_sink(window_);
    gtk_window_set_title(GTK_WINDOW(window_), "Lumora screen savers");
    gtk_window_set_default_size(GTK_WINDOW(window_), 760, 440);
    gtk_window_set_icon_name(GTK_WINDOW(window_), "preferences-desktop-screensaver");
    setAccessibleName(window_, "settings");
    // Returning TRUE stops GTK from destroying the window on a close request; what closing means
    // is left to onClosed, and without one nothing happens.
    g_signal_connect_swapped(window_, "delete-event", G_CALLBACK(+[](ConfigWindow* w) -> gboolean {
                                 if (w->onClosed) w->onClosed();
                                 return TRUE;
                             }),
                             this);

    GtkWidget* paned = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(paned), 12);
    gtk_container_add(GTK_CONTAINER(window_), paned);

    // The module list.
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_widget_set_size_request(scroller, 280, -1);
    list_ = gtk_list_box_new();
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(list_), GTK_SELECTION_BROWSE);
    setAccessibleName(list_, "modules");
    for (const ModuleEntry& m : modules_) {
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
        gtk_container_set_border_width(GTK_CONTAINER(box), 6);
        GtkWidget* name = gtk_label_new(nullptr);
        // The name is escaped before it becomes markup, so an ampersand in it shows as itself and
        // does not spoil the label.
        gchar* markup = g_markup_printf_escaped("<b>%s</b>", m.name.c_str());
        gtk_label_set_markup(GTK_LABEL(name), markup);
        g_free(markup);
        gtk_label_set_xalign(GTK_LABEL(name), 0);
        GtkWidget* description = gtk_label_new(m.description.c_str());
        gtk_label_set_xalign(GTK_LABEL(description), 0);
        gtk_label_set_line_wrap(GTK_LABEL(description), TRUE);
        gtk_label_set_max_width_chars(GTK_LABEL(description), 36);
        gtk_style_context_add_class(gtk_widget_get_style_context(description), "dim-label");
        gtk_box_pack_start(GTK_BOX(box), name, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), description, FALSE, FALSE, 0);
        GtkWidget* row = gtk_list_box_row_new();
        gtk_container_add(GTK_CONTAINER(row), box);
        setAccessibleName(row, m.name.c_str());
        gtk_list_box_insert(GTK_LIST_BOX(list_), row, -1);
    }
    g_signal_connect(list_, "row-selected", G_CALLBACK(&ConfigWindow::onRowSelected), this);
    gtk_container_add(GTK_CONTAINER(scroller), list_);
    gtk_box_pack_start(GTK_BOX(paned), scroller, FALSE, TRUE, 0);

    // The selected module: its name, the preview, its buttons.
    GtkWidget* side = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    title_ = gtk_label_new(nullptr);
    gtk_label_set_xalign(GTK_LABEL(title_), 0);
    description_ = gtk_label_new(nullptr);
    gtk_label_set_xalign(GTK_LABEL(description_), 0);
    gtk_label_set_line_wrap(GTK_LABEL(description_), TRUE);
    gtk_box_pack_start(GTK_BOX(side), title_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(side), description_, FALSE, FALSE, 0);
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(frame), preview_.widget());
    gtk_box_pack_start(GTK_BOX(side), frame, TRUE, TRUE, 0);
    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    fullScreenButton_ = gtk_button_new_with_label("Preview full screen");
    setAccessibleName(fullScreenButton_, "fullScreen");
    settingsButton_ = gtk_button_new_with_label("Settings…");
    setAccessibleName(settingsButton_, "settingsButton");
    xscreensaverButton_ = gtk_button_new_with_label("Add to XScreenSaver");
    setAccessibleName(xscreensaverButton_, "addToXScreenSaver");
    gtk_widget_set_tooltip_text(xscreensaverButton_,
                                "Lists every Lumora module in XScreenSaver, with the settings stored here "
                                "(as lumora xscreensaver-install does)");
    // This action needs nothing from the window, so it gets no user data, unlike the two buttons
    // below.
    g_signal_connect(xscreensaverButton_, "clicked", G_CALLBACK(+[](GtkButton*, gpointer) { addToXScreenSaver(); }),
                     nullptr);
    g_signal_connect_swapped(settingsButton_, "clicked", G_CALLBACK(+[](ConfigWindow* w) { w->openSheet(); }), this);
    g_signal_connect_swapped(fullScreenButton_, "clicked", G_CALLBACK(+[](ConfigWindow* w) {
                                 if (!w->preview_.moduleName().empty()) runFullScreen(w->preview_.moduleName());
                             }),
                             this);
    // Children packed from the end fill from the right: Settings is rightmost, the full screen
    // button sits to its left, and the XScreenSaver button keeps the left edge.
    gtk_box_pack_end(GTK_BOX(buttons), settingsButton_, FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(buttons), fullScreenButton_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(buttons), xscreensaverButton_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(side), buttons, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(paned), side, TRUE, TRUE, 0);
    // There is no view yet, so this greys out the settings and full screen buttons from the start.
    updateButtons();
}

// The sheet goes first, because its model came from the preview's view and its parent is this
// window; then the preview stops, and only then is the window destroyed.
ConfigWindow::~ConfigWindow() {
    sheet_.reset();
    preview_.stop();
    // Destroying the list can still change its selection. With the handlers gone, that can no
    // longer call moduleChosen on an object being torn down.
    g_signal_handlers_disconnect_by_data(list_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
    g_object_unref(window_);
}

void ConfigWindow::show() {
    gtk_widget_show_all(window_);
    // A module picked through select() before the window was shown is kept; otherwise the first
    // one starts. An empty list leaves the preview idle.
    if (!gtk_list_box_get_selected_row(GTK_LIST_BOX(list_)) && !modules_.empty()) select(modules_.front().name);
}

// Only the row is selected here; the list's row-selected signal does the rest through
// moduleChosen. With duplicate names the first entry wins.
bool ConfigWindow::select(const std::string& name) {
    for (size_t i = 0; i < modules_.size(); ++i) {
        if (modules_[i].name != name) continue;
        GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(list_), static_cast<int>(i));
        gtk_list_box_select_row(GTK_LIST_BOX(list_), row);
        return true;
    }
    return false;
}

void ConfigWindow::onRowSelected(GtkListBox*, GtkListBoxRow* row, gpointer data) {
    auto* self = static_cast<ConfigWindow*>(data);
    // The signal also comes with a null row when the selection is cleared; the running preview is
    // then left as it is.
    if (row) self->moduleChosen(gtk_list_box_row_get_index(row));
}

void ConfigWindow::moduleChosen(int index) {
    const ModuleEntry& m = modules_[static_cast<size_t>(index)];
    // Choosing the running module again neither restarts it nor closes its sheet. If its view is
    // missing, the choice goes through and the preview is tried again.
    if (m.name == preview_.moduleName() && preview_.view()) return;
    // The open sheet belongs to the view about to be replaced, so it must go before preview_.show.
    sheet_.reset();
    gchar* markup = g_markup_printf_escaped("<big><b>%s</b></big>", m.name.c_str());
    gtk_label_set_markup(GTK_LABEL(title_), markup);
    g_free(markup);
    gtk_label_set_text(GTK_LABEL(description_), m.description.c_str());
    std::string error;
    preview_.show(m.name, &error);
    updateButtons();
}

// Without a view both buttons are off; with one, full screen is on and Settings depends on whether
// the module has a sheet.
void ConfigWindow::updateButtons() {
    ScreenSaverView* view = preview_.view();
    gtk_widget_set_sensitive(settingsButton_, view && view->hasConfigureSheet());
    gtk_widget_set_sensitive(fullScreenButton_, view != nullptr);
}

bool ConfigWindow::openSheet() {
    ScreenSaverView* view = preview_.view();
    if (!view || !view->hasConfigureSheet()) return false;
    // A sheet already on screen is brought forward, not built twice, so what was typed into it
    // stays. A sheet_ whose model is no longer showing is replaced below.
    if (sheet_ && SheetWindow::showing(sheet_->model())) {
        gtk_window_present(sheet_->window());
        return true;
    }
    // Every opening loads the sheet afresh, showing the values in use now.
    Window* model = view->configureSheet();
    if (!model) return false;
    sheet_ = std::make_unique<SheetWindow>(model, GTK_WINDOW(window_));
    sheet_->show();
    return true;
}
