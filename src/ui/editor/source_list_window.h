// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "打开来源列表…": another channel list beside the one being edited, read only, to take
// programs from. Programs the edited list holds already are marked, so what is missing shows;
// what is taken goes into the list as pasted sheet rows, through the import's row rules.

#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

#include "channels/channel_list.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace bintool::ui {

class ChannelDocument;

// The source list as a table: one row a program, with its satellite's name. Nothing in it can
// be edited.
class SourceListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Satellite, Name, Fre, SymbolRate, Polar, Held, ColumnCount };

    SourceListModel(const ChannelList& source, QObject* parent);

    // Marks the programs `list` holds already.
    void markHeldBy(const ChannelList& list);
    bool isHeld(int row) const { return held_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ChannelList& source_;
    std::vector<bool> held_;
};

class SourceListWindow : public QWidget {
    Q_OBJECT

public:
    // Shows `source`, read from the file `name`, beside the list `edited` holds.
    SourceListWindow(const ChannelDocument& edited, ChannelList source, const QString& name,
                     QWidget* parent);

    QTableView* table() const { return table_; }
    QLineEdit* filter() const { return filter_; }
    SourceListModel* model() const { return model_; }
    QPushButton* takeButton() const { return take_; }

    // The selected programs as sheet rows, on the clipboard.
    void CopyRows();

Q_SIGNALS:
    // The selected programs as sheet rows, for the edited list to insert as it pastes.
    void takeRows(const QString& rows);

private:
    std::vector<std::size_t> selectedPrograms() const;
    QString selectedRowsText() const;
    void applyFilter();

    const ChannelList source_;
    SourceListModel* model_;
    QLineEdit* filter_;
    QTableView* table_;
    QPushButton* take_;
};

}  // namespace bintool::ui
