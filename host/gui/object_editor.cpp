// SPDX-License-Identifier: MIT
#include "object_editor.h"

#include <algorithm>
#include <cmath>

#include "lumora/defaults.h"
#include "lumora/panels.h"
#include "lumora/update_lock.h"
#include "object_editing.h"
#include "settings_app.h"

using namespace aquarium;

namespace {
// Edits the aquarium's preference file through a window of its own. Controls write into pref_, the
// working copy, and call changed, which marks it dirty and lets showPref redraw the controls from
// it. The flag showing_ is up while code sets the widgets, so that their signals are not taken for
// a person's edits. Nothing reaches the file before save, which merges the edits made since base_
// into the file's present state; picture copies and files no longer needed wait in two lists until
// then. The order is open, show, then close, which ends in onClosed.
constexpr const char* kModule = "aquarium";

// The check boxes of the four fog switches, in the order they are shown.
struct FogBox {
    FogSwitch which;
    const char* name;   // accessible name
    const char* label;
};
constexpr FogBox kFogBoxes[] = {
    {FogSwitch::Tank, "fogTank", "Fog in the tank"},
    {FogSwitch::Creatures, "fogCreatures", "Fog on the creatures"},
    {FogSwitch::Pictures, "fogPictures", "Fog on the pictures"},
    {FogSwitch::Backdrop, "fogBackdrop", "Fog on the backdrop"},
};

// The picture list's columns.
enum { kColumnRecord, kColumnFile, kColumnX, kColumnY, kColumnZ, kColumnSize, kColumnCount };

void setAccessibleName(GtkWidget* widget, const char* name) {
    if (AtkObject* accessible = gtk_widget_get_accessible(widget)) atk_object_set_name(accessible, name);
}

// The extensions of the picture formats the tank shows.
std::vector<std::string> pictureTypes() { return {"png", "jpg", "jpeg", "jpe", "gif", "bmp", "tif", "tiff"}; }

// The folder where the picture choosers start; the root stands in when no home is known.
std::string homeFolder() {
    const char* home = g_get_home_dir();
    return home ? home : "/";
}

// The switch counts as on the way the tank reads it: the picture switches
// only when exactly 1.
bool fogIsOn(const FishPref& pref, FogSwitch which) {
    // A stored 2, for example, counts as on for the tank and the creatures but as off for the
    // pictures and the backdrop.
    int32_t v = pref.fog(which);
    return which == FogSwitch::Tank || which == FogSwitch::Creatures ? v != 0 : v == 1;
}

GtkWidget* placeSpin(const char* name, double low, double high) {
    GtkWidget* spin = gtk_spin_button_new_with_range(low, high, 0.1);
    // The range call derives the digits from the step, one decimal for 0.1, so two decimals must
    // be set after it or a place such as 0.25 could not be shown exactly.
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), 2);
    setAccessibleName(spin, name);
    return spin;
}
}  // namespace

// The widgets are owned by the window they sit in, so these pointers are good only while it lives.
// The list store is the exception: the editor holds a reference to it. All are null until build
// has run.
struct ObjectEditor::Widgets {
    GtkWidget* water = nullptr;
    // Indexed like kFogBoxes; the two must keep the same order and length.
    GtkWidget* fog[4] = {};
    GtkWidget* backdrop = nullptr;
    GtkWidget* removeBackdrop = nullptr;
    GtkListStore* pictures = nullptr;
    GtkWidget* list = nullptr;
    GtkWidget* removePicture = nullptr;
    GtkWidget* x = nullptr;
    GtkWidget* y = nullptr;
    GtkWidget* z = nullptr;
    GtkWidget* size = nullptr;
    GtkWidget* save = nullptr;
};

ObjectEditor::ObjectEditor() : w_(new Widgets) {}

// An editor whose open failed has no window and no list store, hence the two tests.
ObjectEditor::~ObjectEditor() {
    preview_.stop();
    if (window_) {
        // Raised for good, so that selection or value signals sent while the widgets are destroyed
        // do not lead back into showPref or placeSelected.
        showing_ = true;
        gtk_widget_destroy(window_);
        g_object_unref(window_);
    }
    if (w_->pictures) g_object_unref(w_->pictures);
    delete w_;
}

// The window is built only once the file has been read, so after a false return there is nothing
// to show and show must not be called.
bool ObjectEditor::open(std::string* error) {
    path_ = fishPrefPath();
    if (path_.empty()) {
        *error = "there is no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    if (!loadFishPrefForEditing(path_, &pref_, error)) return false;
    // The state as loaded is kept beside the working copy; save compares the two to find out what
    // was changed here.
    base_ = pref_;
    build();
    showPref();
    return true;
}

// The outcome of starting the preview is not checked: editing goes on without a picture of the
// tank.
void ObjectEditor::show() {
    gtk_widget_show_all(window_);
    std::string error;
    preview_.show(kModule, &error);
}

// Runs once, from open, and must come before showPref, which touches nearly every widget made
// here. The callbacks are lambdas without captures, as GTK needs plain function pointers, so the
// editor reaches them as user data.
void ObjectEditor::build() {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(window_);
    gtk_window_set_title(GTK_WINDOW(window_), "Aquarium objects");
    setAccessibleName(window_, "objectEditor");
    // TRUE keeps GTK from destroying the window, since close may ask a question and be cancelled.
    g_signal_connect_swapped(window_, "delete-event", G_CALLBACK(+[](ObjectEditor* e) -> gboolean {
                                 e->close();
                                 return TRUE;
                             }),
                             this);

    GtkWidget* outer = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(outer), 12);
    gtk_container_add(GTK_CONTAINER(window_), outer);
    GtkWidget* columns = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_box_pack_start(GTK_BOX(outer), columns, TRUE, TRUE, 0);
    GtkWidget* left = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_box_pack_start(GTK_BOX(columns), left, FALSE, TRUE, 0);

    // Water and fog.
    GtkWidget* tank = gtk_frame_new("Water and fog");
    GtkWidget* tankGrid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(tankGrid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(tankGrid), 12);
    gtk_container_set_border_width(GTK_CONTAINER(tankGrid), 8);
    gtk_container_add(GTK_CONTAINER(tank), tankGrid);
    gtk_grid_attach(GTK_GRID(tankGrid), gtk_label_new("Water colour"), 0, 0, 1, 1);
    w_->water = gtk_color_button_new();
    gtk_color_button_set_title(GTK_COLOR_BUTTON(w_->water), "Water colour");
    // The water is stored as red, green and blue only, so the chooser offers no alpha.
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(w_->water), FALSE);
    setAccessibleName(w_->water, "water");
    g_signal_connect_swapped(w_->water, "color-set", G_CALLBACK(+[](ObjectEditor* e) {
                                 if (e->showing_) return;
                                 GdkRGBA c;
                                 gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(e->w_->water), &c);
                                 e->pref_.setWaterColour(static_cast<float>(c.red), static_cast<float>(c.green),
                                                         static_cast<float>(c.blue));
                                 e->changed();
                             }),
                             this);
    gtk_widget_set_halign(w_->water, GTK_ALIGN_START);
    gtk_grid_attach(GTK_GRID(tankGrid), w_->water, 1, 0, 1, 1);
    for (int i = 0; i < 4; ++i) {
        w_->fog[i] = gtk_check_button_new_with_label(kFogBoxes[i].label);
        setAccessibleName(w_->fog[i], kFogBoxes[i].name);
        // A lambda without captures cannot carry i, so the box itself remembers which entry of
        // kFogBoxes it stands for.
        g_object_set_data(G_OBJECT(w_->fog[i]), "fog-index", GINT_TO_POINTER(i));
        g_signal_connect(w_->fog[i], "toggled", G_CALLBACK(+[](GtkToggleButton* box, gpointer data) {
                             auto* e = static_cast<ObjectEditor*>(data);
                             if (e->showing_) return;
                             int index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), "fog-index"));
                             // On is written as 1, the one value that both rules in fogIsOn
                             // accept.
                             e->pref_.setFog(kFogBoxes[index].which, gtk_toggle_button_get_active(box) ? 1 : 0);
                             e->changed();
                         }),
                         this);
        // Row 0 holds the water colour, so the boxes fill two columns from row 1 down: index 3
        // lands in column 1, row 2.
        gtk_grid_attach(GTK_GRID(tankGrid), w_->fog[i], i % 2, 1 + i / 2, 1, 1);
    }
    gtk_box_pack_start(GTK_BOX(left), tank, FALSE, FALSE, 0);

    // The backdrop.
    GtkWidget* backdrop = gtk_frame_new("Backdrop");
    GtkWidget* backdropRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(backdropRow), 8);
    gtk_container_add(GTK_CONTAINER(backdrop), backdropRow);
    w_->backdrop = gtk_label_new(nullptr);
    // Shortened at the start, a long path keeps its end, the file name, in view.
    gtk_label_set_ellipsize(GTK_LABEL(w_->backdrop), PANGO_ELLIPSIZE_START);
    gtk_label_set_xalign(GTK_LABEL(w_->backdrop), 0);
    setAccessibleName(w_->backdrop, "backdrop");
    gtk_box_pack_start(GTK_BOX(backdropRow), w_->backdrop, TRUE, TRUE, 0);
    GtkWidget* chooseBackdrop = gtk_button_new_with_label("Choose…");
    setAccessibleName(chooseBackdrop, "chooseBackdrop");
    g_signal_connect_swapped(chooseBackdrop, "clicked", G_CALLBACK(+[](ObjectEditor* e) { e->chooseBackdrop(); }),
                             this);
    w_->removeBackdrop = gtk_button_new_with_label("Remove");
    setAccessibleName(w_->removeBackdrop, "removeBackdrop");
    g_signal_connect_swapped(w_->removeBackdrop, "clicked",
                             G_CALLBACK(+[](ObjectEditor* e) { e->removeBackdrop(); }), this);
    gtk_box_pack_start(GTK_BOX(backdropRow), chooseBackdrop, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(backdropRow), w_->removeBackdrop, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(left), backdrop, FALSE, FALSE, 0);

    // The pictures and the place of the selected one.
    GtkWidget* pictures = gtk_frame_new("Pictures in the tank");
    GtkWidget* picturesBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(picturesBox), 8);
    gtk_container_add(GTK_CONTAINER(pictures), picturesBox);
    // The types follow the column enum: the record number as an integer, then five texts. The
    // titles below follow the same order, so a new column has to be added in all three places.
    w_->pictures = gtk_list_store_new(kColumnCount, G_TYPE_INT, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING,
                                      G_TYPE_STRING, G_TYPE_STRING);
    w_->list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(w_->pictures));
    setAccessibleName(w_->list, "pictures");
    const char* titles[] = {"Record", "Picture", "x", "y", "z", "Size"};
    for (int c = 0; c < kColumnCount; ++c) {
        GtkCellRenderer* text = gtk_cell_renderer_text_new();
        if (c == kColumnFile) g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_START, nullptr);
        GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(titles[c], text, "text", c, nullptr);
        gtk_tree_view_column_set_expand(column, c == kColumnFile);
        gtk_tree_view_append_column(GTK_TREE_VIEW(w_->list), column);
    }
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(w_->list));
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_SINGLE);
    // A newly selected row needs its place in the spin buttons, and showPref fills them. While
    // showPref rebuilds the list itself, the guard keeps this from calling it again.
    g_signal_connect_swapped(selection, "changed", G_CALLBACK(+[](ObjectEditor* e) {
                                 if (!e->showing_) e->showPref();
                             }),
                             this);
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_widget_set_size_request(scroller, 420, 150);
    gtk_container_add(GTK_CONTAINER(scroller), w_->list);
    gtk_box_pack_start(GTK_BOX(picturesBox), scroller, TRUE, TRUE, 0);

    GtkWidget* listButtons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    GtkWidget* add = gtk_button_new_with_label("Add…");
    setAccessibleName(add, "addPicture");
    g_signal_connect_swapped(add, "clicked", G_CALLBACK(+[](ObjectEditor* e) { e->addPictures(); }), this);
    w_->removePicture = gtk_button_new_with_label("Remove");
    setAccessibleName(w_->removePicture, "removePicture");
    g_signal_connect_swapped(w_->removePicture, "clicked", G_CALLBACK(+[](ObjectEditor* e) { e->removePicture(); }),
                             this);
    gtk_box_pack_start(GTK_BOX(listButtons), add, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(listButtons), w_->removePicture, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(picturesBox), listButtons, FALSE, FALSE, 0);

    GtkWidget* place = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(place), 6);
    gtk_grid_set_column_spacing(GTK_GRID(place), 8);
    w_->x = placeSpin("pictureX", -100, 100);
    w_->y = placeSpin("pictureY", -100, 100);
    w_->z = placeSpin("pictureZ", -100, 100);
    // The lower bound keeps the size above zero.
    w_->size = placeSpin("pictureSize", 0.01, 100);
    GtkWidget* spins[] = {w_->x, w_->y, w_->z, w_->size};
    const char* spinLabels[] = {"x", "y", "z (behind < 0, in front 0)", "Size"};
    for (int i = 0; i < 4; ++i) {
        GtkWidget* label = gtk_label_new(spinLabels[i]);
        gtk_widget_set_halign(label, GTK_ALIGN_END);
        // Each spin button sits right of its label, two pairs to a row: index 3 puts the label in
        // column 2 and the button in column 3 of row 1.
        gtk_grid_attach(GTK_GRID(place), label, (i % 2) * 2, i / 2, 1, 1);
        gtk_grid_attach(GTK_GRID(place), spins[i], (i % 2) * 2 + 1, i / 2, 1, 1);
        g_signal_connect_swapped(spins[i], "value-changed", G_CALLBACK(+[](ObjectEditor* e) {
                                     if (!e->showing_) e->placeSelected();
                                 }),
                                 this);
    }
    gtk_box_pack_start(GTK_BOX(picturesBox), place, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(left), pictures, TRUE, TRUE, 0);

    // The tank as the aquarium draws it.
    GtkWidget* right = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    GtkWidget* previewFrame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(previewFrame), GTK_SHADOW_IN);
    // A screen's shape, whatever the height of the controls beside it.
    gtk_widget_set_size_request(preview_.widget(), 400, 250);
    gtk_widget_set_vexpand(preview_.widget(), FALSE);
    gtk_container_add(GTK_CONTAINER(previewFrame), preview_.widget());
    gtk_box_pack_start(GTK_BOX(right), previewFrame, FALSE, FALSE, 0);
    GtkWidget* note = gtk_label_new("The tank shows what is saved.");
    gtk_style_context_add_class(gtk_widget_get_style_context(note), "dim-label");
    gtk_box_pack_start(GTK_BOX(right), note, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(columns), right, TRUE, TRUE, 0);

    GtkWidget* footer = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    w_->save = gtk_button_new_with_label("Save");
    setAccessibleName(w_->save, "save");
    g_signal_connect_swapped(w_->save, "clicked", G_CALLBACK(+[](ObjectEditor* e) { e->save(); }), this);
    GtkWidget* closeButton = gtk_button_new_with_label("Close");
    setAccessibleName(closeButton, "close");
    g_signal_connect_swapped(closeButton, "clicked", G_CALLBACK(+[](ObjectEditor* e) { e->close(); }), this);
    gtk_box_pack_end(GTK_BOX(footer), w_->save, FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(footer), closeButton, FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(outer), footer, FALSE, FALSE, 0);
    // GTK accepts only a widget that can be the default, so this has to precede the next call.
    // Enter then activates Save.
    gtk_widget_set_can_default(w_->save, TRUE);
    gtk_window_set_default(GTK_WINDOW(window_), w_->save);
}

// Gives the record number stored in the row, not the row's position: unused records get no row, so
// the two can differ. No selection gives -1.
int ObjectEditor::selectedRecord() const {
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(w_->list));
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(selection, &model, &iter)) return -1;
    int record = -1;
    gtk_tree_model_get(model, &iter, kColumnRecord, &record, -1);
    return record;
}

// Searches the rows for the record number; when it has no row, as after a removal or for -1, the
// selection is cleared.
void ObjectEditor::selectRecord(int record) {
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(w_->list));
    GtkTreeIter iter;
    bool more = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(w_->pictures), &iter);
    while (more) {
        int r = -1;
        gtk_tree_model_get(GTK_TREE_MODEL(w_->pictures), &iter, kColumnRecord, &r, -1);
        if (r == record) {
            gtk_tree_selection_select_iter(selection, &iter);
            return;
        }
        more = gtk_tree_model_iter_next(GTK_TREE_MODEL(w_->pictures), &iter);
    }
    gtk_tree_selection_unselect_all(selection);
}

// Redraws every control from pref_ and never writes to it, so it can be called at any time after
// build. The list is emptied and refilled, with the selection carried across by record number.
void ObjectEditor::showPref() {
    // The former value is put back at the end, so a call made while showing_ is already up does
    // not lower it too early.
    bool wasShowing = showing_;
    showing_ = true;
    GdkRGBA water{pref_.red(), pref_.green(), pref_.blue(), 1.0};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(w_->water), &water);
    for (int i = 0; i < 4; ++i)
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w_->fog[i]), fogIsOn(pref_, kFogBoxes[i].which));

    ObjectRecord backdrop = pref_.record(kBackdropRecord);
    bool hasBackdrop = backdrop.inUse != 0;
    gtk_label_set_text(GTK_LABEL(w_->backdrop), hasBackdrop ? backdrop.file.c_str() : "None");
    gtk_widget_set_sensitive(w_->removeBackdrop, hasBackdrop);

    // This must be read before the list is cleared, since clearing the rows drops the selection.
    int selected = selectedRecord();
    gtk_list_store_clear(w_->pictures);
    for (int i = kFirstPictureRecord; i < kObjectRecordCount; ++i) {
        ObjectRecord r = pref_.record(i);
        if (r.inUse == 0) continue;
        GtkTreeIter iter;
        gtk_list_store_append(w_->pictures, &iter);
        // The store copies the strings, so the temporary texts from formatFloat need to last only
        // for this call.
        gtk_list_store_set(w_->pictures, &iter, kColumnRecord, i, kColumnFile, r.file.c_str(), kColumnX,
                           formatFloat(r.x).c_str(), kColumnY, formatFloat(r.y).c_str(), kColumnZ,
                           formatFloat(r.z).c_str(), kColumnSize, formatFloat(r.size).c_str(), -1);
    }
    selectRecord(selected);
    // Asked again and not taken from selected, because that record may have been removed and have
    // no row any more.
    int record = selectedRecord();
    GtkWidget* spins[] = {w_->x, w_->y, w_->z, w_->size};
    for (GtkWidget* spin : spins) gtk_widget_set_sensitive(spin, record >= 0);
    gtk_widget_set_sensitive(w_->removePicture, record >= 0);
    // With nothing selected the fields are blanked, so they do not go on showing the place of the
    // former picture.
    if (record < 0) {
        for (GtkWidget* spin : spins) gtk_entry_set_text(GTK_ENTRY(spin), "");
    } else {
        ObjectRecord r = pref_.record(record);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(w_->x), r.x);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(w_->y), r.y);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(w_->z), r.z);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(w_->size), r.size);
    }
    gtk_widget_set_sensitive(w_->save, dirty_);
    showing_ = wasShowing;
}

// Called after pref_ has been altered; the redraw also enables Save, which follows dirty_.
void ObjectEditor::changed() {
    dirty_ = true;
    showPref();
}

// A cancelled chooser or a picture that cannot be copied leaves the tank as it was.
void ObjectEditor::chooseBackdrop() {
    std::vector<std::string> chosen;
    if (!runOpenPanel(homeFolder(), pictureTypes(), false, &chosen) || chosen.empty()) return;
    PictureCopy* copy = copyPicture(chosen.front());
    if (!copy) return;
    // The old file name has to be noted before the record is overwritten below. The file itself
    // stays for now, because the saved preferences still refer to it until save succeeds.
    std::string former = pref_.record(kBackdropRecord).inUse ? pref_.record(kBackdropRecord).file : "";
    if (!former.empty()) formerFiles_.push_back(former);
    placeBackdropPicture(&pref_, copy->storedName(), copy->width(), copy->height());
    changed();
}

void ObjectEditor::removeBackdrop() {
    std::string former, error;
    // Only a removal that succeeded has a former file to note and a change to show.
    if (!removeObject(&pref_, kBackdropRecord, &former, &error)) return;
    formerFiles_.push_back(former);
    changed();
}

// Each chosen picture is copied and then placed in a record. One that cannot be copied is skipped:
// of three with a bad second, two are added. A failed placement ends the loop, but pictures placed
// before it stay.
void ObjectEditor::addPictures() {
    std::vector<std::string> chosen;
    if (!runOpenPanel(homeFolder(), pictureTypes(), true, &chosen)) return;
    int last = -1;
    for (const std::string& picture : chosen) {
        std::string error;
        int used = -1;
        PictureCopy* copy = copyPicture(picture);
        if (!copy) continue;
        if (!placeObjectPicture(&pref_, copy->storedName(), ObjectPlacement{}, -1, &used, &error)) {
            runAlertPanel("The picture cannot be added", error, "OK");
            break;
        }
        last = used;
    }
    // Still -1 means that no picture was placed, so the editor is not marked as changed.
    if (last < 0) return;
    dirty_ = true;
    showPref();
    // The first showPref gave the new pictures their rows but kept the old selection. The last new
    // one is selected with the signal muted, and the second showPref then fills the spin buttons
    // once for it.
    showing_ = true;
    selectRecord(last);
    showing_ = false;
    showPref();
}

void ObjectEditor::removePicture() {
    int record = selectedRecord();
    // The button is greyed out without a selection, so this is only a fallback.
    if (record < 0) return beep();
    std::string former, error;
    if (!removeObject(&pref_, record, &former, &error)) return;
    formerFiles_.push_back(former);
    changed();
}

// All four spin buttons are read whichever one changed, and the record gets the whole placement. A
// move that is refused does not mark the tank as changed.
void ObjectEditor::placeSelected() {
    int record = selectedRecord();
    if (record < 0) return;
    ObjectPlacement placement{static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(w_->x))),
                              static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(w_->y))),
                              static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(w_->z))),
                              static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(w_->size)))};
    std::string error;
    if (!moveObject(&pref_, record, placement, &error)) return;
    changed();
}

// The copy stays owned by pendingCopies_. The returned pointer remains good while that list grows,
// because only the owning pointers move, but it ends when save or close clears the list. Null
// means the person has already been told why.
PictureCopy* ObjectEditor::copyPicture(const std::string& picture) {
    auto copy = std::make_unique<PictureCopy>();
    std::string error;
    if (!copy->make(picture, &error)) {
        runAlertPanel("The picture cannot be used", error, "OK");
        return nullptr;
    }
    pendingCopies_.push_back(std::move(copy));
    return pendingCopies_.back().get();
}

// Takes the lock, reads the file again, merges, keeps the picture copies, writes, and only then
// updates the editor's own state. If a step fails, the edits stay in pref_ and the tank stays
// dirty, so saving can be tried again.
bool ObjectEditor::save() {
    std::string error;
    // From reading the file as it is now to replacing it, no other editor
    // writes it: the changes made here go onto what they saved meanwhile.
    lumora::UpdateLock lock(fishPrefLockPath(path_));
    FishPref current;
    if (!lock.held()) {
        error = path_ + " cannot be changed: " + lock.error();
    } else if (loadFishPrefForEditing(path_, &current, &error)) {
        int lost = 0;
        // Compares three states: base_ as first read, pref_ as edited here, and current as it is
        // on disk. Pictures that find no free record are counted in lost, which does not stop the
        // save.
        const FishPref merged = mergeFishPrefEdits(base_, pref_, current, &lost);
        if (lost > 0) error = "every picture record is in use: " + std::to_string(lost) + " picture(s) were not added";
        // Remembers which copies were kept in this attempt, so that a later failure can undo just
        // those.
        std::vector<PictureCopy*> kept;
        bool ok = true;
        for (auto& copy : pendingCopies_) {
            // The copies are kept before the preferences are written, so that the saved file does
            // not name a picture whose copy could not be kept.
            if (!copy->keep(&error)) {
                ok = false;
                break;
            }
            kept.push_back(copy.get());
        }
        if (ok && writeFishPref(path_, merged, &error)) {
            // Both now equal what is on disk, changes by other editors included, so the next save
            // merges only edits made after this one.
            pref_ = base_ = merged;
            pendingCopies_.clear();
            // Only now may the pictures the records let go of be deleted.
            for (const std::string& name : formerFiles_) forgetObjectCopy(pref_, name);
            formerFiles_.clear();
            if (lost > 0) runAlertPanel("Some pictures were not added", error, "OK");
            return savedAndShown();
        }
        // Reached when keeping or writing failed: with three copies and a failure at the third,
        // the first two are undone. They stay in pendingCopies_ for another attempt.
        for (PictureCopy* copy : kept) copy->unkeep();
    }
    runAlertPanel("The tank cannot be saved", error, "OK");
    return false;
}

bool ObjectEditor::savedAndShown() {
    // Cleared before showPref, which sets the Save button from it.
    dirty_ = false;
    showPref();
    // The tank reads Fish.pref when it sets up: start it afresh to show the change.
    std::string previewError;
    preview_.show(kModule, &previewError);
    return true;
}

// Without changes the window closes at once. Otherwise Cancel returns to the editor, Don't Save
// goes straight on, and Save goes on only if the file was written, so a failed save does not lose
// the edits.
void ObjectEditor::close() {
    if (dirty_) {
        int answer = runAlertPanel("Save the changes to the tank?",
                                   "The pictures, water and fog you changed are not saved yet.", "Save",
                                   "Don't Save", "Cancel");
        if (answer == kAlertOtherReturn) return;
        if (answer == kAlertDefaultReturn && !save()) return;
    }
    pendingCopies_.clear();  // copies made for changes that were not saved
    finish();
}

// The window is only hidden; the destructor destroys it. onClosed comes last, when the editor has
// nothing left to do.
void ObjectEditor::finish() {
    preview_.stop();
    gtk_widget_hide(window_);
    if (onClosed) onClosed();
}

// Returns 0 once the editor has been closed, and 1 when the toolkit does not start or the
// preferences cannot be opened; both reasons go to stderr.
int runObjectEditor() {
    std::string error, glError;
    if (!startSettingsToolkit(&error, &glError)) {
        std::fprintf(stderr, "lumora objects: %s\n", error.c_str());
        return 1;
    }
    // Lacking GL costs only the preview, so this is a warning and the editor still opens.
    if (!glError.empty()) std::fprintf(stderr, "lumora objects: warning: no preview: %s\n", glError.c_str());
    int status = 0;
    {
        // The inner block ends the editor's life, and with it the window and the preview, before
        // stopSettingsToolkit runs.
        ObjectEditor editor;
        if (!editor.open(&error)) {
            std::fprintf(stderr, "lumora objects: %s\n", error.c_str());
            status = 1;
        } else {
            bool closed = false;
            // The callback only sets a flag, and the loop below ends after the current event has
            // been handled, so the editor is not destroyed inside its own close.
            editor.onClosed = [&] { closed = true; };
            editor.show();
            while (!closed) gtk_main_iteration();
        }
    }
    stopSettingsToolkit();
    return status;
}
