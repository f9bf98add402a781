// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The source list's tables: its satellites, and its programs with their satellite's name.
// Nothing in them can be edited; a drag carries their rows as the sheet writes them, for
// the edited list to take in with the import's row rules.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <memory>
#include <vector>

#include "channels/channel_list.h"

namespace bintool::ui {

// What both tables share: rows that can be dragged out, and nothing to edit.
class SourceTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SourceTableModel(std::shared_ptr<const ChannelList> source, int columns, QObject* parent);

    int columnCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;

protected:
    // Every cell again, after a mark changed.
    void repaint();

private:
    // Shared with the window: a view still asks for data while the window is torn down.
    std::shared_ptr<const ChannelList> owner_;

protected:
    const ChannelList& source_;

private:
    int columns_;
};

class SourceSatelliteModel : public SourceTableModel {
    Q_OBJECT

public:
    enum Column { Name, Longitude, Programs, Missing, Hits, ColumnCount };

    SourceSatelliteModel(std::shared_ptr<const ChannelList> source, QObject* parent);

    // Which satellites the edited list has, and which programs it holds already.
    void markHeld(std::vector<bool> satellitesHeld, const std::vector<bool>& programsHeld);
    bool isHeld(int row) const { return held_.at(static_cast<std::size_t>(row)); }
    // A search's hits per satellite; none: no search.
    void showHits(std::vector<std::size_t> perSatellite);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    std::vector<bool> held_;
    std::vector<std::size_t> counts_;
    std::vector<std::size_t> missing_;
    std::vector<std::size_t> hits_;
};

class SourceProgramModel : public SourceTableModel {
    Q_OBJECT

public:
    enum Column { Satellite, Name, Fre, SymbolRate, Polar, Held, ColumnCount };

    SourceProgramModel(std::shared_ptr<const ChannelList> source, QObject* parent);

    void markHeld(std::vector<bool> held);
    bool isHeld(int row) const { return held_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    std::vector<bool> held_;
};

// The programs shown: those of the satellites chosen (all without a choice) that the search
// finds.
class SourceProgramFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void show(std::vector<char> shown);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    std::vector<char> shown_;
};

}  // namespace bintool::ui
