// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "打开来源列表…": another channel list beside the one being edited, read only, to take
// programs and satellites from. What the edited list holds already is marked, so what is
// missing shows; what is taken (by the buttons, the clipboard or a drag) goes into the list
// as sheet rows, through the import's row rules.

#include <QWidget>
#include <memory>
#include <vector>

#include "channels/channel_list.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace bintool::ui {

class ChannelDocument;
class SourceProgramFilter;
class SourceProgramModel;
class SourceSatelliteModel;

class SourceListWindow : public QWidget {
    Q_OBJECT

public:
    // Shows `source`, read from the file `name`, beside the list `edited` holds.
    SourceListWindow(const ChannelDocument& edited, ChannelList source, const QString& name,
                     QWidget* parent);

    QTableView* satellites() const { return satellites_; }
    QTableView* programs() const { return programs_; }
    QLineEdit* search() const { return search_; }
    SourceSatelliteModel* satelliteModel() const { return satelliteModel_; }
    SourceProgramModel* programModel() const { return programModel_; }
    // The programs shown, as the program table's rows.
    SourceProgramFilter* shownPrograms() const { return shown_; }
    QPushButton* takeButton() const { return take_; }
    QPushButton* takeSatellitesButton() const { return takeSatellites_; }

    // The selected satellites (when their table has the focus) or programs as sheet rows, on
    // the clipboard.
    void CopyRows();

Q_SIGNALS:
    // Sheet rows for the edited list to take in as it takes pasted ones.
    void takeRows(const QString& rows);

private:
    std::vector<std::size_t> selectedSatellites() const;
    std::vector<std::size_t> selectedPrograms() const;
    QString satelliteRowsText() const;
    QString programRowsText() const;
    void markHeldBy(const ChannelList& list);
    void showPrograms();

    // Shared with the models, which outlive this window's members.
    std::shared_ptr<const ChannelList> list_;
    const ChannelList& source_;
    SourceSatelliteModel* satelliteModel_;
    SourceProgramModel* programModel_;
    SourceProgramFilter* shown_;
    QLineEdit* search_;
    QTableView* satellites_;
    QTableView* programs_;
    QPushButton* take_;
    QPushButton* takeSatellites_;
};

}  // namespace bintool::ui
