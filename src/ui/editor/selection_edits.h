// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing many rows at once: with several rows selected, Space on a check box sets it on
// all of them (on when any was off), and a value committed with Ctrl+Enter goes into every
// selected row. All rows or none, in one undo step; a refusal names the row. A click on a
// check box chooses its row alone, as a click elsewhere on the row does.

#include <QObject>
#include <Qt>
#include <optional>
#include <vector>

class QModelIndex;
class QTableView;

namespace bintool::ui {

class ChannelListWindow;

class SelectionEdits : public QObject {
    Q_OBJECT

public:
    explicit SelectionEdits(ChannelListWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseClickedRow(QTableView& table, const QModelIndex& index);
    QTableView* tableOf(QObject* object) const;
    // The selected rows that hold items (not the satellite table's first row), when the
    // current row is one of several; else none.
    std::optional<std::vector<int>> rowsFor(const QTableView& table) const;
    bool toggleChecks(QTableView& table);
    bool setTyped(QTableView& table, QWidget& editor);
    bool setOnRows(QTableView& table, const std::vector<int>& rows, int column, unsigned value);

    ChannelListWindow& window_;
    QTableView* programs_;
    QTableView* satellites_;
    Qt::KeyboardModifiers clickModifiers_;  // of the last mouse button let go on a table
};

}  // namespace bintool::ui
