/*
 * Puts the shared warp::fileList on show in the sheet's list control. The control keeps its own
 * copy of the rows, which reloadData() refills, so an edit made to the list elsewhere shows up
 * after a reload.
 */
#include "listSrc.h"

#include <lumora/panels.h>
#include <lumora/sheet.h>

#include "sound_list.h"
#include "sound_list_editing.h"

int listSrc::numberOfRowsInTableView(const Control*) const {
    return warp::fileList ? static_cast<int>(warp::fileList->size()) : 0;
}

std::string listSrc::tableView_objectValueForTableColumn_row(const Control*, int row) const {
    if (!warp::fileList || row < 0 || static_cast<std::size_t>(row) >= warp::fileList->size()) return {};
    return (*warp::fileList)[static_cast<std::size_t>(row)];
}

void listSrc::Delete(Control*) {
    const int row = selectedRow();
    if (!warp::fileList || !warp::deleteSoundListEntry(*warp::fileList, row)) {
        beep();
        return;
    }
    reloadData();
}

void listSrc::reloadData() {
    if (!TView) return;
    std::vector<std::string>& rows = TView->rows();
    rows.clear();
    const int count = numberOfRowsInTableView(TView);
    for (int row = 0; row < count; ++row) rows.push_back(tableView_objectValueForTableColumn_row(TView, row));
    // Deleting row 2 of three leaves count at 2, so the selection becomes -1; deleting row 0 keeps
    // index 0, which then means the entry that followed.
    if (TView->selectedRow >= count) TView->selectedRow = -1;
}

void listSrc::selectRow(int row) {
    if (TView) TView->selectedRow = row;
}

int listSrc::selectedRow() const { return TView ? TView->selectedRow : -1; }
