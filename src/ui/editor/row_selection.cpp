// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/row_selection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <algorithm>

namespace bintool::ui {

// Turns a selection into sorted row numbers and row numbers back into a compact selection. Reading
// takes the fast path while each range spans the full width, and starts over with Qt's own answer
// at the first one that does not.
std::vector<int> selectedRowNumbers(const QItemSelectionModel& selection) {
    const QAbstractItemModel* model = selection.model();
    const int last = model != nullptr ? model->columnCount() - 1 : -1;
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection.selection()) {
        if (range.left() != 0 || range.right() != last) {
            // Not rows alone: ask Qt, which also joins columns from several ranges.
            rows.clear();
            for (const QModelIndex& i : selection.selectedRows()) {
                rows.push_back(i.row());
            }
            std::sort(rows.begin(), rows.end());
            return rows;
        }
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    // Ranges may overlap, so a row can have been gathered twice; unique needs the sort before it.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QItemSelection wholeRows(const QAbstractItemModel& model, const std::vector<int>& rows) {
    QItemSelection selection;
    const int last = model.columnCount() - 1;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i + 1;
        // Extends the run while rows are consecutive: 2, 3, 4, 7 becomes the ranges 2 to 4 and 7
        // to 7.
        while (j < rows.size() && rows[j] == rows[j - 1] + 1) {
            ++j;
        }
        selection.append(
            QItemSelectionRange(model.index(rows[i], 0), model.index(rows[j - 1], last)));
        i = j;
    }
    return selection;
}

}  // namespace bintool::ui
