// SPDX-License-Identifier: MIT
#include "sheet_window.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {
// Turns a module's window model into a GTK window and keeps the two in step. Each control has a
// Bound that ties it to its widget; signals lead to controlChanged(), which writes the widget's
// value into the control and may send its action, after which refreshAll() rewrites the widgets of
// the open sheets, as an action may alter other controls. showing_ keeps those writes from being
// taken for edits. The list here holds the SheetWindow objects that exist, so later callbacks can
// check a pointer before using it. A sheet closes once its model reports that it has ended.
std::vector<SheetWindow*>& openWindows() {
    static std::vector<SheetWindow*> windows;
    return windows;
}

// Compares addresses and does not follow the pointer, so w may belong to a window already deleted.
bool isOpen(const SheetWindow* w) {
    const auto& all = openWindows();
    return std::find(all.begin(), all.end(), w) != all.end();
}

// Buttons whose action ends their window sit at the bottom right, the home
// page at the bottom left, as dialogs on a Linux desktop place them.
bool endsWindow(const Control& c) { return c.action == "closeSheet:" || c.action == "closeObjectWindow:"; }
bool isFooterButton(const Control& c) {
    return c.kind() == ControlKind::Button && (endsWindow(c) || c.action == "jumpHomepage:");
}

// Kinds whose label stands in a column of its own, left of the widget.
bool hasSideLabel(ControlKind kind) {
    // These three show their caption inside the widget itself.
    switch (kind) {
        case ControlKind::CheckBox:
        case ControlKind::Button:
        case ControlKind::Label:
            return false;
        default:
            return true;
    }
}

void setAccessibleName(GtkWidget* widget, const std::string& name, const std::string& description) {
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    if (!accessible) return;
    atk_object_set_name(accessible, name.c_str());
    if (!description.empty()) atk_object_set_description(accessible, description.c_str());
}

// The precision a slider moves in: fine steps over a short range, whole
// numbers over a long one (counts, volumes).
int sliderDigits(const Control& c) {
    // A range of 0 to 1 gets three decimals, 0 to 10 gets two, and 0 to 20 moves in whole numbers.
    double span = c.maxValue - c.minValue;
    if (span <= 1) return 3;
    if (span < 20) return 2;
    return 0;
}

// A cell without a tag of its own is known by its position: with tags 5 and 9 for three cells, the
// third has tag 2.
int radioCellTag(const Control& c, size_t i) { return i < c.tags.size() ? c.tags[i] : static_cast<int>(i); }

// A grid of label and widget rows: the window's body or one group's frame.
struct Rows {
    GtkWidget* grid = nullptr;
    int next = 0;
    // Null when the next button has to start a new row.
    GtkWidget* buttonRow = nullptr;  // consecutive buttons share one row
};
}  // namespace

// Ties one control to its widgets. The signal handlers hold its address as their data, so each is
// allocated by itself and is freed only after the widgets are destroyed. The control is borrowed
// from the model, which has to outlive the sheet.
struct SheetWindow::Bound {
    SheetWindow* owner = nullptr;
    Control* control = nullptr;
    GtkWidget* widget = nullptr;      // the widget a person uses
    GtkWidget* sideLabel = nullptr;   // its label, when it has one of its own
    std::vector<GtkWidget*> cells;    // radio cells
    std::vector<std::string> shown;   // items or rows the widget lists now
    GtkListStore* store = nullptr;    // file lists
    // Owned by the button's binding, so a sheet opened from here never outlives the sheet it
    // belongs to.
    std::unique_ptr<SheetWindow> opened;  // the window a button shows
    bool edited = false;              // text changed since its action was last sent
};

// Builds the window without presenting it; show() does that. The model is borrowed, and a preview
// widget is only placed in the window, so its owner still has to stop it.
SheetWindow::SheetWindow(Window* model, GtkWindow* parent, GtkWidget* preview) : model_(model) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // This reference keeps window_ a valid pointer after the GTK window is destroyed, until the
    // destructor drops it.
    g_object_ref_sink(window_);
    std::string title = model_->title.empty() ? model_->name() : model_->title;
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
    if (parent) {
        // A sheet belongs to its window and holds it until it ends.
        gtk_window_set_transient_for(GTK_WINDOW(window_), parent);
        gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(window_), TRUE);
        gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER_ON_PARENT);
    }
    g_signal_connect(window_, "delete-event", G_CALLBACK(&SheetWindow::onDelete), this);
    // However the window goes (with the window it belongs to, say), its widgets are gone.
    g_signal_connect_swapped(window_, "destroy", G_CALLBACK(+[](SheetWindow* self) { self->closed_ = true; }), this);
    setAccessibleName(window_, model_->name(), title);
    openWindows().push_back(this);
    build(preview);
    // build() makes the widgets without their values. Filling them under showing_ sends no actions
    // while the sheet is being set up.
    showControls();
}

SheetWindow::~SheetWindow() {
    auto& all = openWindows();
    // Off the list first, so that a refresh or a queued idle callback no longer finds this object.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Sheets opened from here are transient for this window, so they go while it still exists.
    for (Bound* b : bound_) b->opened.reset();
    // The widgets go first: their last signals still reach the bindings.
    showing_ = true;
    g_signal_handlers_disconnect_by_data(window_, this);
    // The window may be gone already, through closeWhenEnded() or together with its parent.
    if (!closed_) gtk_widget_destroy(window_);
    g_object_unref(window_);
    for (Bound* b : bound_) {
        if (b->store) g_object_unref(b->store);
        delete b;
    }
}

void SheetWindow::show() {
    // The model may still be marked as ended from its last showing, and the first refreshAll()
    // would then close the new window at once.
    model_->setEnded(false);
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
}

SheetWindow* SheetWindow::showing(const Window* model) {
    for (SheetWindow* w : openWindows()) {
        // A closed sheet stays listed until its object is deleted. Passing over it lets the caller
        // make a new sheet for the same model.
        if (w->model_ == model && !w->closed_) return w;
    }
    return nullptr;
}

// Lays the controls out in the model's order: the preview on top, a grid with labels in column 0
// and widgets in column 1, and the footer below. A group's frame takes one row of the body where
// the group's first control comes; later controls of that group join it there, even when others
// stand between.
void SheetWindow::build(GtkWidget* preview) {
    GtkWidget* outer = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(outer), 12);
    gtk_container_add(GTK_CONTAINER(window_), outer);
    if (preview) {
        // The preview keeps a screen's shape however wide the controls make the window.
        GtkWidget* frame = gtk_aspect_frame_new(nullptr, 0.5, 0.5, 16.0f / 10.0f, FALSE);
        gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
        gtk_container_add(GTK_CONTAINER(frame), preview);
        gtk_box_pack_start(GTK_BOX(outer), frame, TRUE, TRUE, 0);
    }

    auto newGrid = []() {
        GtkWidget* grid = gtk_grid_new();
        gtk_grid_set_row_spacing(GTK_GRID(grid), 8);
        gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
        return grid;
    };
    Rows body{newGrid()};
    gtk_box_pack_start(GTK_BOX(outer), body.grid, FALSE, FALSE, 0);
    std::map<std::string, Rows> groups;

    GtkWidget* footer = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    GtkWidget* defaultButton = nullptr;

    for (const auto& control : model_->controls()) {
        auto* b = new Bound;
        b->owner = this;
        b->control = control.get();
        bound_.push_back(b);
        const Control& c = *control;
        GtkWidget* widget = makeWidget(*b);
        if (!c.tooltip.empty()) gtk_widget_set_tooltip_text(widget, c.tooltip.c_str());

        if (isFooterButton(c)) {
            if (c.action == "jumpHomepage:") {
                gtk_box_pack_start(GTK_BOX(footer), widget, FALSE, FALSE, 0);
            } else {
                // Packing from the end puts the first of these furthest right, and that one also
                // becomes the window's default button.
                gtk_box_pack_end(GTK_BOX(footer), widget, FALSE, FALSE, 0);
                if (!defaultButton) defaultButton = widget;
            }
            continue;
        }

        Rows* rows = &body;
        if (!c.group.empty()) {
            auto it = groups.find(c.group);
            if (it == groups.end()) {
                GtkWidget* frame = gtk_frame_new(c.group.c_str());
                Rows groupRows{newGrid()};
                gtk_container_set_border_width(GTK_CONTAINER(groupRows.grid), 8);
                gtk_container_add(GTK_CONTAINER(frame), groupRows.grid);
                gtk_grid_attach(GTK_GRID(body.grid), frame, 0, body.next++, 2, 1);
                // The frame ends a run of buttons in the body; later ones would otherwise join the
                // row above it.
                body.buttonRow = nullptr;
                it = groups.emplace(c.group, groupRows).first;
            }
            // Points into the map, not at the local groupRows, so that the row count carries over
            // to the group's next control. Later insertions into a std::map leave this address
            // valid.
            rows = &it->second;
        }

        if (c.kind() == ControlKind::Button) {
            // Buttons A and B, a slider and then button C take three rows: A and B share row 0,
            // the slider has row 1, and C starts row 2, because the slider reset buttonRow.
            if (!rows->buttonRow) {
                rows->buttonRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
                gtk_grid_attach(GTK_GRID(rows->grid), rows->buttonRow, 1, rows->next++, 1, 1);
            }
            gtk_box_pack_start(GTK_BOX(rows->buttonRow), widget, FALSE, FALSE, 0);
            continue;
        }
        rows->buttonRow = nullptr;
        if (c.kind() == ControlKind::Label) {
            gtk_grid_attach(GTK_GRID(rows->grid), widget, 0, rows->next++, 2, 1);
            continue;
        }
        if (hasSideLabel(c.kind()) && !c.label.empty()) {
            b->sideLabel = gtk_label_new(c.label.c_str());
            gtk_widget_set_halign(b->sideLabel, GTK_ALIGN_END);
            bool tall = c.kind() == ControlKind::TextView || c.kind() == ControlKind::FileList;
            gtk_widget_set_valign(b->sideLabel, tall ? GTK_ALIGN_START : GTK_ALIGN_CENTER);
            // Does not advance next, so that the widget attached below lands in the same row as
            // its label.
            gtk_grid_attach(GTK_GRID(rows->grid), b->sideLabel, 0, rows->next, 1, 1);
        }
        gtk_widget_set_hexpand(widget, TRUE);
        gtk_grid_attach(GTK_GRID(rows->grid), widget, 1, rows->next++, 1, 1);
    }
    gtk_box_pack_end(GTK_BOX(outer), footer, FALSE, FALSE, 0);
    if (defaultButton) {
        // GTK accepts only a widget that can be the default, so this has to come before
        // gtk_window_set_default().
        gtk_widget_set_can_default(defaultButton, TRUE);
        gtk_window_set_default(GTK_WINDOW(window_), defaultButton);
    }
}

// Makes the widget for the control's kind and connects its signals with the Bound as their data,
// through which a handler finds the sheet. b.widget is set to the widget that holds the value,
// while the return value is what goes into the layout: for text boxes and file lists that is the
// scrolled window around it. Values are left to showControl().
GtkWidget* SheetWindow::makeWidget(Bound& b) {
    Control& c = *b.control;
    GtkWidget* w = nullptr;
    GtkWidget* placed = nullptr;  // what goes into the grid, when not the widget itself
    switch (c.kind()) {
        case ControlKind::Slider: {
            // One step is a hundredth of the range, so 0 to 10 moves by 0.1.
            double step = (c.maxValue - c.minValue) / 100.0;
            w = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, c.minValue, c.maxValue, step > 0 ? step : 1);
            gtk_scale_set_digits(GTK_SCALE(w), sliderDigits(c));
            gtk_scale_set_draw_value(GTK_SCALE(w), c.showValue);
            gtk_scale_set_value_pos(GTK_SCALE(w), GTK_POS_RIGHT);
            gtk_widget_set_size_request(w, 240, -1);
            g_signal_connect_swapped(w, "value-changed", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }),
                                     &b);
            break;
        }
        case ControlKind::Stepper:
            w = gtk_spin_button_new_with_range(c.minValue, c.maxValue, 1);
            gtk_spin_button_set_digits(GTK_SPIN_BUTTON(w), 0);
            gtk_widget_set_halign(w, GTK_ALIGN_START);
            g_signal_connect_swapped(w, "value-changed", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }),
                                     &b);
            break;
        case ControlKind::Popup:
        case ControlKind::FontMenu:
            w = gtk_combo_box_text_new();
            gtk_widget_set_halign(w, GTK_ALIGN_START);
            g_signal_connect_swapped(w, "changed", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }), &b);
            break;
        case ControlKind::CheckBox:
            w = gtk_check_button_new_with_label(c.label.c_str());
            g_signal_connect_swapped(w, "toggled", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }), &b);
            break;
        case ControlKind::Radio: {
            w = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
            // Each cell joins the group of the one before it, which is what makes GTK keep a
            // single cell on.
            GtkWidget* previous = nullptr;
            for (const std::string& item : c.items()) {
                GtkWidget* cell = gtk_radio_button_new_with_label_from_widget(
                    previous ? GTK_RADIO_BUTTON(previous) : nullptr, item.c_str());
                setAccessibleName(cell, item, "");
                gtk_box_pack_start(GTK_BOX(w), cell, FALSE, FALSE, 0);
                g_signal_connect_swapped(cell, "toggled", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }),
                                         &b);
                // The position in cells is the column that is compared with selectedColumn() when
                // reading and when showing.
                b.cells.push_back(cell);
                previous = cell;
            }
            break;
        }
        case ControlKind::TextField:
            w = gtk_entry_new();
            // A maxLength of zero leaves the entry without a limit.
            if (c.maxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(w), c.maxLength);
            g_signal_connect_swapped(w, "changed", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }), &b);
            // Return in a field sends its action, as a one-line field does.
            g_signal_connect_swapped(w, "activate", G_CALLBACK(+[](Bound* b) { b->owner->editingEnded(*b, true); }),
                                     &b);
            // Returning FALSE lets the entry's own focus handling run as well.
            g_signal_connect_swapped(w, "focus-out-event", G_CALLBACK(+[](Bound* b) -> gboolean {
                                         b->owner->editingEnded(*b, false);
                                         return FALSE;
                                     }),
                                     &b);
            break;
        case ControlKind::TextView: {
            w = gtk_text_view_new();
            gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(w), GTK_WRAP_WORD_CHAR);
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(w));
            g_signal_connect_swapped(buffer, "changed", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }),
                                     &b);
            // A text box sends its action when its editing ends, not on every key.
            g_signal_connect_swapped(w, "focus-out-event", G_CALLBACK(+[](Bound* b) -> gboolean {
                                         b->owner->editingEnded(*b, false);
                                         return FALSE;
                                     }),
                                     &b);
            placed = gtk_scrolled_window_new(nullptr, nullptr);
            gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(placed), GTK_SHADOW_IN);
            // The text wraps, so it scrolls only up and down.
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(placed), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
            gtk_widget_set_size_request(placed, 280, 90);
            gtk_container_add(GTK_CONTAINER(placed), w);
            break;
        }
        case ControlKind::FileList: {
            // The tree view takes its own reference to the store; the one from its creation stays
            // in b.store until the destructor drops it.
            b.store = gtk_list_store_new(1, G_TYPE_STRING);
            w = gtk_tree_view_new_with_model(GTK_TREE_MODEL(b.store));
            gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(w), FALSE);
            GtkCellRenderer* text = gtk_cell_renderer_text_new();
            // A row that is too long loses its beginning, so the end of a path, with the file
            // name, stays readable.
            g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_START, nullptr);
            GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes("", text, "text", 0, nullptr);
            gtk_tree_view_column_set_expand(column, TRUE);
            gtk_tree_view_append_column(GTK_TREE_VIEW(w), column);
            GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(w));
            gtk_tree_selection_set_mode(selection, GTK_SELECTION_SINGLE);
            g_signal_connect_swapped(selection, "changed",
                                     G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }), &b);
            placed = gtk_scrolled_window_new(nullptr, nullptr);
            gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(placed), GTK_SHADOW_IN);
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(placed), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
            gtk_widget_set_size_request(placed, 320, 120);
            gtk_container_add(GTK_CONTAINER(placed), w);
            break;
        }
        case ControlKind::Button:
            // A button without a label shows the control's name rather than an empty face.
            w = gtk_button_new_with_label(c.label.empty() ? c.name().c_str() : c.label.c_str());
            g_signal_connect_swapped(w, "clicked", G_CALLBACK(+[](Bound* b) { b->owner->controlChanged(*b); }), &b);
            break;
        case ControlKind::Label:
            w = gtk_label_new(c.label.c_str());
            gtk_label_set_line_wrap(GTK_LABEL(w), TRUE);
            gtk_label_set_xalign(GTK_LABEL(w), 0);
            break;
    }
    b.widget = w;
    setAccessibleName(w, c.name(), c.label);
    return placed ? placed : w;
}

// Carries a change from the widget into its control and, where the kind calls for it, sends the
// action at once. It does nothing while showControls() is setting widgets or after the window is
// gone. Text controls only store their text and mark it edited, leaving the action to
// editingEnded(); a file list just records the chosen row. close() also calls this directly to
// press the closing button.
void SheetWindow::controlChanged(Bound& b) {
    if (showing_ || closed_) return;
    Control& c = *b.control;
    bool send = true;
    switch (c.kind()) {
        case ControlKind::Slider:
            c.setFloatValue(static_cast<float>(gtk_range_get_value(GTK_RANGE(b.widget))));
            break;
        case ControlKind::Stepper:
            c.setFloatValue(static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(b.widget))));
            break;
        case ControlKind::Popup:
        case ControlKind::FontMenu:
            c.selectItemAtIndex(gtk_combo_box_get_active(GTK_COMBO_BOX(b.widget)));
            break;
        case ControlKind::CheckBox:
            c.setFloatValue(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(b.widget)) ? 1.0f : 0.0f);
            break;
        case ControlKind::Radio: {
            // Both the cell turned off and the one turned on report; act once, for the new one.
            send = false;
            // Going from cell 0 to cell 1 causes two reports. The one that finds cell 1 on while
            // the control still has column 0 selects it; after that the columns agree and the
            // other report sends nothing.
            for (size_t i = 0; i < b.cells.size(); ++i) {
                if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(b.cells[i])) &&
                    c.selectedColumn() != static_cast<int>(i)) {
                    c.selectCellWithTag(radioCellTag(c, i));
                    send = true;
                }
            }
            break;
        }
        case ControlKind::TextField:
            // The text follows every keystroke; the action waits for the editing to end.
            c.setString(gtk_entry_get_text(GTK_ENTRY(b.widget)));
            b.edited = true;
            send = false;
            break;
        case ControlKind::TextView: {
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(b.widget));
            GtkTextIter start, end;
            gtk_text_buffer_get_bounds(buffer, &start, &end);
            gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
            c.setString(text);
            g_free(text);
            b.edited = true;
            send = false;
            break;
        }
        case ControlKind::FileList: {
            GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(b.widget));
            GtkTreeModel* model = nullptr;
            GtkTreeIter iter;
            // Stays at -1 when the signal reports that the selection was cleared.
            c.selectedRow = -1;
            if (gtk_tree_selection_get_selected(selection, &model, &iter)) {
                GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
                // The list is flat, so the path has a single index, which is the row number.
                c.selectedRow = gtk_tree_path_get_indices(path)[0];
                gtk_tree_path_free(path);
            }
            send = false;
            break;
        }
        case ControlKind::Button:
            break;
        case ControlKind::Label:
            send = false;
            break;
    }
    if (c.kind() == ControlKind::Button && !c.opens.empty()) {
        // Sent before the search, so that a window loaded by the action is among those looked
        // through below.
        c.sendAction();
        // The newest window of that name belongs to the layout load this sheet came from.
        Window* target = nullptr;
        if (NibOwner* owner = model_->owner()) {
            // The loop runs to the end on purpose: of several windows with this name, the last one
            // in the list is taken.
            for (const auto& w : owner->loadedWindows())
                if (w->name() == c.opens) target = w.get();
        }
        if (target) {
            // A sheet that is already up is brought to the front, so one model does not get two
            // windows that both write to it.
            if (SheetWindow* open = showing(target)) {
                gtk_window_present(open->window());
            } else {
                // The new sheet is complete before the assignment deletes the one this button
                // opened earlier.
                b.opened = std::make_unique<SheetWindow>(target, GTK_WINDOW(window_));
                b.opened->show();
            }
        }
        refreshAll();
        return;
    }
    if (send && c.sendAction()) refreshAll();
}

// Sends a text control's action when its editing is over. Leaving the field sends it only if the
// text changed, while Return sends it in either case.
void SheetWindow::editingEnded(Bound& b, bool pressedReturn) {
    if (showing_ || closed_ || (!b.edited && !pressedReturn)) return;
    // Cleared before sending: after typing and pressing Return, the later loss of focus finds
    // nothing edited and does not send the action a second time, even if the action itself moves
    // the focus.
    b.edited = false;
    if (b.control->sendAction()) refreshAll();
}

void SheetWindow::showControls() {
    if (closed_) return;
    // Setting a widget fires the same signals as a person's change. Without this flag each value
    // shown would be written back into its control and its action sent, which would start another
    // refresh.
    showing_ = true;
    for (Bound* b : bound_) showControl(*b);
    showing_ = false;
}

// Writes one control's state into its widget. Lists and text are compared first and replaced only
// when they differ, since a refresh also comes after changes to other controls and must not
// disturb what a person is doing here.
void SheetWindow::showControl(Bound& b) {
    const Control& c = *b.control;
    gtk_widget_set_sensitive(b.widget, c.isEnabled());
    if (b.sideLabel) gtk_widget_set_sensitive(b.sideLabel, c.isEnabled());
    switch (c.kind()) {
        case ControlKind::Slider:
            gtk_range_set_value(GTK_RANGE(b.widget), c.floatValue());
            break;
        case ControlKind::Stepper:
            gtk_spin_button_set_value(GTK_SPIN_BUTTON(b.widget), c.floatValue());
            break;
        case ControlKind::Popup:
        case ControlKind::FontMenu:
            if (b.shown != c.items()) {
                gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(b.widget));
                for (const std::string& item : c.items())
                    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(b.widget), item.c_str());
                b.shown = c.items();
            }
            // Comes after a refill, because removing the items also drops the active one. An index
            // of -1 shows no choice.
            gtk_combo_box_set_active(GTK_COMBO_BOX(b.widget), c.indexOfSelectedItem());
            break;
        case ControlKind::CheckBox:
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b.widget), c.intValue() != 0);
            break;
        case ControlKind::Radio:
            // Only the chosen cell is turned on, and the group turns the former one off. If the
            // column matches no cell, the cells stay as they are.
            for (size_t i = 0; i < b.cells.size(); ++i) {
                if (c.selectedColumn() == static_cast<int>(i))
                    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b.cells[i]), TRUE);
            }
            break;
        case ControlKind::TextField:
            // Setting an entry's text moves its cursor to the start, so equal text is left alone.
            if (c.string() != gtk_entry_get_text(GTK_ENTRY(b.widget)))
                gtk_entry_set_text(GTK_ENTRY(b.widget), c.string().c_str());
            break;
        case ControlKind::TextView: {
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(b.widget));
            GtkTextIter start, end;
            gtk_text_buffer_get_bounds(buffer, &start, &end);
            gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
            // Replacing the buffer's text would likewise lose the cursor and any selection in it.
            if (c.string() != text) gtk_text_buffer_set_text(buffer, c.string().c_str(), -1);
            g_free(text);
            break;
        }
        case ControlKind::FileList: {
            auto& control = const_cast<Control&>(c);
            if (b.shown != control.rows()) {
                // Clearing the rows drops the selection and fires its signal. Only showing_ keeps
                // controlChanged() from setting selectedRow to -1 before it is read below.
                gtk_list_store_clear(b.store);
                for (const std::string& row : control.rows()) {
                    GtkTreeIter iter;
                    gtk_list_store_append(b.store, &iter);
                    gtk_list_store_set(b.store, &iter, 0, row.c_str(), -1);
                }
                b.shown = control.rows();
            }
            GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(b.widget));
            int row = c.selectedRow;
            // The list may have become shorter than the remembered row: with three rows, 0 to 2
            // can be selected, and a selectedRow of 3 shows no selection.
            if (row >= 0 && row < static_cast<int>(control.rows().size())) {
                GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
                gtk_tree_selection_select_path(selection, path);
                gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(b.widget), path, nullptr, FALSE, 0, 0);
                gtk_tree_path_free(path);
            } else {
                gtk_tree_selection_unselect_all(selection);
            }
            break;
        }
        case ControlKind::Button:
            break;
        case ControlKind::Label:
            // A label that a module fills (a read-out) shows its text, otherwise its caption.
            gtk_label_set_text(GTK_LABEL(b.widget), c.string().empty() ? c.label.c_str() : c.string().c_str());
            break;
    }
}

// Brings the open sheets up to date after an action, and closes those whose model has ended.
void SheetWindow::refreshAll() {
    // A copy, because the list may change while sheets are refreshed and closed.
    std::vector<SheetWindow*> windows = openWindows();
    for (SheetWindow* w : windows) {
        // Each pointer is checked again before use, as handling an earlier sheet may have deleted
        // this one. Closing a parent also destroys the GTK windows of its sub-sheets, whose
        // objects are then still listed but marked closed.
        if (!isOpen(w) || w->closed_) continue;
        w->showControls();
        w->closeWhenEnded();
    }
}

// The one place that queues onClosed. A window destroyed along with its parent is only marked
// closed, and its onClosed is not called.
void SheetWindow::closeWhenEnded() {
    if (closed_ || !model_->ended()) return;
    gtk_widget_destroy(window_);
    closed_ = true;
    // The owner may delete this object from onClosed; let every signal handler
    // on the stack finish with it first.
    g_idle_add(
        +[](gpointer data) -> gboolean {
            auto* self = static_cast<SheetWindow*>(data);
            // The object may have been deleted between the queueing and this call, so its address
            // is looked up before anything in it is read.
            if (isOpen(self) && self->onClosed) self->onClosed();
            return G_SOURCE_REMOVE;
        },
        this);
}

gboolean SheetWindow::onDelete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<SheetWindow*>(data)->close();
    // TRUE keeps GTK from destroying the window by itself; it goes through closeWhenEnded() once
    // the model has ended.
    return TRUE;
}

// Closes the sheet by way of its model, so that the module sees the same action as when its button
// is pressed. The window is not destroyed here but in the refresh that follows.
void SheetWindow::close() {
    if (closed_) return;
    // There is no Cancel: closing the window is pressing its OK button.
    for (Bound* b : bound_) {
        // A disabled button is passed over, as a person could not press it either; the first
        // enabled one in the model's order is used.
        if (b->control->kind() == ControlKind::Button && endsWindow(*b->control) && b->control->isEnabled()) {
            controlChanged(*b);
            return;
        }
    }
    // With no button to press, the model is ended directly, and refreshAll() closes the window
    // once the model reports it.
    App::endSheet(model_);
    refreshAll();
}
