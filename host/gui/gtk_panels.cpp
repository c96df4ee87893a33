// SPDX-License-Identifier: MIT
#include "gtk_panels.h"

#include <gtk/gtk.h>
#include <strings.h>

#include "lumora/panels.h"

namespace {
// Supplies the alert, the bell and the file chooser as plain functions, which installGtkPanels
// hands over in one PanelHandlers. Both dialogs run modally in a nested main loop, so the rest of
// the program keeps receiving events while they wait. This counter, raised and lowered by
// PanelScope, is how other code learns of that through gtkPanelIsRunning.
int runningPanels = 0;

// Being tied to a scope, the count drops again on every return path. A count, unlike a flag,
// survives nesting: an alert opened over a file chooser takes it from 1 to 2 and back to 1, so the
// chooser still counts as running.
struct PanelScope {
    PanelScope() { ++runningPanels; }
    ~PanelScope() { --runningPanels; }
};

// The window the panel belongs to: the one with focus, else the newest shown.
GtkWindow* panelParent() {
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* parent = nullptr;
    for (GList* l = windows; l; l = l->next) {
        auto* w = GTK_WINDOW(l->data);
        // Hidden windows and popups such as menus or tooltips cannot sensibly own a dialog.
        if (!gtk_widget_get_visible(GTK_WIDGET(w)) || gtk_window_get_window_type(w) != GTK_WINDOW_TOPLEVEL) continue;
        // The first visible window is only a fallback, and a later active one replaces it. No
        // visible window gives null, a dialog without a parent.
        if (gtk_window_is_active(w) || !parent) parent = w;
    }
    // The list is the caller's to free, but the windows in it are not.
    g_list_free(windows);
    return parent;
}

// Buttons answer with the alert's return codes: default, alternate, other.
constexpr int kButtonReturns[] = {kAlertDefaultReturn, kAlertAlternateReturn, kAlertOtherReturn};

int gtkAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
    PanelScope scope;
    // Title and text go through "%s", so a percent sign in them is printed and not read as a
    // format.
    GtkWidget* dialog = gtk_message_dialog_new(panelParent(), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
                                               "%s", title.c_str());
    if (!text.empty()) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    // The default button sits rightmost, the others to its left, as GTK orders them.
    for (size_t i = buttons.size(); i-- > 0;) {
        // Response ids are the button index plus one. Three buttons are added as 3, 2, 1, which
        // leaves the first one rightmost; being positive, the ids cannot clash with GTK's own
        // negative responses.
        gtk_dialog_add_button(GTK_DIALOG(dialog), buttons[i].c_str(), static_cast<int>(i) + 1);
    }
    if (buttons.empty()) gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", 1);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), 1);
    AtkObject* accessible = gtk_widget_get_accessible(dialog);
    if (accessible) atk_object_set_name(accessible, "alert");
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    if (response >= 1 && response <= 3) return kButtonReturns[response - 1];
    // Closed without a button (Escape): the default answer, as with no choice at all.
    return kAlertDefaultReturn;
}

void gtkBeep() {
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
}

// Paths are appended to chosen, which is not cleared first, and only when the person accepts; on
// cancel it stays untouched.
bool gtkOpenPanel(const std::string& directory, const std::vector<std::string>& types, bool multiple,
                  std::vector<std::string>* chosen) {
    PanelScope scope;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(multiple ? "Open Files" : "Open File", panelParent(), GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, multiple);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    if (!directory.empty()) gtk_file_chooser_set_current_folder(chooser, directory.c_str());
    if (!types.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        std::string name;
        for (const std::string& type : types) {
            // Extensions match in any case ("song.MP3" is an mp3).
            std::string pattern = "*.";
            // Each letter becomes a bracket pair and other characters stay as they are: mp3 gives
            // the pattern *.[mM][pP]3.
            for (char ch : type) {
                if (g_ascii_isalpha(ch)) {
                    pattern += '[';
                    pattern += g_ascii_tolower(ch);
                    pattern += g_ascii_toupper(ch);
                    pattern += ']';
                } else {
                    pattern += ch;
                }
            }
            gtk_file_filter_add_pattern(filter, pattern.c_str());
            name += (name.empty() ? "" : ", ") + type;
        }
        gtk_file_filter_set_name(filter, name.c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
    bool ok = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    if (ok) {
        // The names must be read before the dialog is destroyed. Both the strings and the list
        // belong to the caller, so each string is copied and then freed.
        GSList* files = gtk_file_chooser_get_filenames(chooser);
        for (GSList* f = files; f; f = f->next) {
            chosen->emplace_back(static_cast<char*>(f->data));
            g_free(f->data);
        }
        g_slist_free(files);
    }
    gtk_widget_destroy(dialog);
    return ok;
}
}  // namespace

void installGtkPanels() {
    PanelHandlers handlers;
    handlers.alert = &gtkAlert;
    handlers.beep = &gtkBeep;
    handlers.openPanel = &gtkOpenPanel;
    setPanelHandlers(handlers);
}

bool gtkPanelIsRunning() { return runningPanels > 0; }
