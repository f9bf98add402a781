// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells an import rejected, listed in the window: where no viewer opens Error.log this
// is what the technician reads. The button opens the log as before.

#include <QDialog>
#include <vector>

#include "channels/sheet/rejected_cells.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace bintool::ui {

class RejectedCellsDlg : public QDialog {
    Q_OBJECT

public:
    explicit RejectedCellsDlg(QWidget* parent);

    void showCells(const QString& workbook, const QString& errorLog,
                   const std::vector<RejectedCell>& cells);
    // Cells of rows pasted from the clipboard: nothing went into a log, and the rows to
    // correct are the clipboard's.
    void showClipboardCells(const std::vector<RejectedCell>& cells);
    // Cells of rows taken from the source list `source` (its window's title).
    void showSourceListCells(const std::vector<RejectedCell>& cells, const QString& source);

    QTableWidget* table() const { return table_; }
    QPushButton* openLogButton() const { return openLog_; }
    const QString& errorLog() const { return errorLog_; }

private:
    void list(const QString& summary, const std::vector<RejectedCell>& cells);

    QLabel* summary_;
    QTableWidget* table_;
    QPushButton* openLog_;
    QString errorLog_;
};

}  // namespace bintool::ui
