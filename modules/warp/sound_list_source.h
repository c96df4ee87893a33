// SPDX-License-Identifier: MIT
#pragma once
// The data source of the sheet's sound list: the file-list control shows the
// module's fileList through it, one row per entry, and its Delete button
// removes the selected row.

#include <string>

class Control;

class SoundListSource {
public:
    Control* TView = nullptr;  // the sheet's file list
    Control* SView = nullptr;  // the view around it (the same control here)

    int numberOfRowsInTableView(const Control* tableView) const;
    // The full path of the entry at row ("" for a row that does not exist).
    std::string tableView_objectValueForTableColumn_row(const Control* tableView, int row) const;
    // Removes the selected entry; beeps when no row is selected.
    void Delete(Control* sender);
    void doubleAction() {}
    bool verticalMotionCanBeginDrag() const { return true; }

    // Shows the list again: the control's rows become fileList's entries, and
    // a selection past the end is dropped.
    void reloadData();
    // Selects row alone.
    void selectRow(int row);
    int selectedRow() const;
};
