// SPDX-License-Identifier: MIT
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fish_pref.h"
#include "picture_copy.h"
#include "preview_pane.h"

// The aquarium's object editor: the water colour, the four fog switches, the
// backdrop picture (record 0) and the pictures of records 4-31 with their
// places, over the same Fish.pref code as `lumora objects`, with the tank
// itself running beside them. Save takes the file's update lock, applies the
// editor's changes to the file as it is then (so what another program changed
// meanwhile stays) and replaces it atomically; the preview then sets the tank
// up again from the saved file.
class ObjectEditor {
public:
    ObjectEditor();
    ~ObjectEditor();
    ObjectEditor(const ObjectEditor&) = delete;
    ObjectEditor& operator=(const ObjectEditor&) = delete;

    // Reads Fish.pref (a missing file is an empty tank); false with the
    // reason when it is refused, so nothing overwrites what cannot be read.
    bool open(std::string* error);
    void show();
    GtkWindow* window() const { return GTK_WINDOW(window_); }

    const aquarium::FishPref& pref() const { return pref_; }
    bool hasUnsavedChanges() const { return dirty_; }
    PreviewPane& preview() { return preview_; }
    // Writes the changes into Fish.pref; false (with an alert) when it
    // cannot be written.
    bool save();
    // Closes, asking first when there are unsaved changes; onClosed follows.
    void close();
    std::function<void()> onClosed;

private:
    struct Widgets;
    void build();
    void showPref();
    void changed();
    int selectedRecord() const;
    void selectRecord(int record);
    void chooseBackdrop();
    void removeBackdrop();
    void addPictures();
    void removePicture();
    void placeSelected();
    // Copies the picture into the objects folder (kept only on Save); null
    // with an alert when it cannot be used.
    aquarium::PictureCopy* copyPicture(const std::string& picture);
    void finish();
    // After a save: no unsaved changes, and the preview restarted.
    bool savedAndShown();

    GtkWidget* window_ = nullptr;
    Widgets* w_;
    PreviewPane preview_;
    std::string path_;
    aquarium::FishPref pref_;
    aquarium::FishPref base_;  // the file as last read or saved: what pref_'s changes are measured against
    bool dirty_ = false;
    bool showing_ = false;  // widgets are being set from pref_
    std::vector<std::string> formerFiles_;   // copies records no longer name, to delete once saved
    std::vector<std::unique_ptr<aquarium::PictureCopy>> pendingCopies_;  // made since the last save
};

// `lumora objects` with no arguments: the editor, until it is closed.
int runObjectEditor();
