// SPDX-License-Identifier: MIT
#include "sound_list_source.h"

#include <lumora/panels.h>
#include <lumora/sheet.h>

#include "sound_list.h"
#include "sound_list_editing.h"

int SoundListSource::numberOfRowsInTableView(const Control*) const {
    // With no list loaded the count is 0, so reloadData() empties the control and drops the
    // selection.
    return warp::fileList ? static_cast<int>(warp::fileList->size()) : 0;
}

std::string SoundListSource::tableView_objectValueForTableColumn_row(const Control*, int row) const {
    if (!warp::fileList || row < 0 || static_cast<std::size_t>(row) >= warp::fileList->size()) return {};
    return (*warp::fileList)[static_cast<std::size_t>(row)];
}

void SoundListSource::Delete(Control*) {
    const int row = selectedRow();
    // With nothing selected, row is -1 and the call has to refuse it. The kept entries go along
    // because their beforePath counts the paths ahead of them.
    if (!warp::fileList || !warp::deleteSoundListEntry(*warp::fileList, row, &warp::fileListKept)) {
        beep();
        return;
    }
    reloadData();
}

void SoundListSource::reloadData() {
    if (!TView) return;
    // The control holds copies, so a change to fileList shows only after this runs.
    std::vector<std::string>& rows = TView->rows();
    rows.clear();
    const int count = numberOfRowsInTableView(TView);
    for (int row = 0; row < count; ++row) rows.push_back(tableView_objectValueForTableColumn_row(TView, row));
    // Deleting row 2 of 3 leaves count 2 and clears the selection; deleting row 0 leaves the next
    // entry selected.
    if (TView->selectedRow >= count) TView->selectedRow = -1;
}

void SoundListSource::selectRow(int row) {
    if (TView) TView->selectedRow = row;
}

int SoundListSource::selectedRow() const { return TView ? TView->selectedRow : -1; }
