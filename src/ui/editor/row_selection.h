// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole rows selected, read and made range by range. Qt's selectedRows() asks every range
// about every row, and a selection built a row at a time holds a range per row: together
// that is quadratic, seconds on a satellite of 1,499 programs.

#include <QItemSelection>
#include <vector>

class QAbstractItemModel;
class QItemSelectionModel;

namespace bintool::ui {

// The rows whose every column is selected, ascending.
std::vector<int> selectedRowNumbers(const QItemSelectionModel& selection);

// The rows (ascending) as a selection of whole rows, a range for each run of neighbours.
QItemSelection wholeRows(const QAbstractItemModel& model, const std::vector<int>& rows);

}  // namespace bintool::ui
